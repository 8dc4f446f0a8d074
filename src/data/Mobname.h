#pragma once
// A record name: at most 15 bytes, never a NUL, kept as the bytes it is.
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vz {

class TMobName {
public:
    static constexpr int MaxLen = 15;

    TMobName() = default;
    // Keeps the bytes up to the first NUL, at most the first 15.
    TMobName(std::string_view bytes) { Assign(bytes); } // NOLINT: names convert from text
    TMobName(const char* bytes) { Assign(bytes ? std::string_view(bytes) : std::string_view()); } // NOLINT
    TMobName& operator=(std::string_view bytes)
    {
        Assign(bytes);
        return *this;
    }
    TMobName& operator=(const char* bytes)
    {
        Assign(bytes ? std::string_view(bytes) : std::string_view());
        return *this;
    }

    void Assign(std::string_view bytes);
    int Length() const { return len_; }
    bool IsEmpty() const { return len_ == 0; }
    std::string_view View() const { return {bytes_.data(), len_}; }
    std::string Str() const { return std::string(View()); }
    // Always MaxLen bytes: the name, then NULs.
    const char* Data() const { return bytes_.data(); }

    // Display form: one byte, one character (Latin-1), so every byte round-trips.
    QString ToQString() const;
    // From a display text: characters above U+00FF and NUL are dropped, then cut to 15.
    static TMobName FromQString(const QString& text);

    friend bool operator==(const TMobName& a, const TMobName& b) { return a.View() == b.View(); }

private:
    uint8_t len_ = 0;
    std::array<char, MaxLen> bytes_ {};
};

} // namespace vz
