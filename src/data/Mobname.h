#pragma once
// A record name: at most 15 bytes, never a NUL, kept as the bytes it is.
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // For the codec: from a file's 15-byte name entry at p + 1, the bytes up to
    // the first NUL. Reads the 16 bytes p..p+15 (p itself is not used).
    void AssignEntryAfter(const char* p)
    {
#if defined(__SSE2__)
        // Without branches (names of every length are equally common in a file),
        // and the length and the bytes set by one store.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned nul = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) | 0x10000u;
        const int n = __builtin_ctz(nul & ~1u) - 1; // 0..15
        const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(KeepMasks() + 16 * n));
        const __m128i rec = _mm_or_si128(_mm_and_si128(v, keep), _mm_cvtsi32_si128(n));
        static_assert(sizeof(TMobName) == 16 && offsetof(TMobName, len_) == 0 && offsetof(TMobName, bytes_) == 1,
                      "length byte then 15 name bytes");
        _mm_storeu_si128(reinterpret_cast<__m128i*>(this), rec);
#else
        std::memcpy(bytes_.data(), p + 1, MaxLen);
        uint8_t n = 0;
        while (n < MaxLen && bytes_[n] != '\0')
            ++n;
        for (int k = n; k < MaxLen; ++k)
            bytes_[size_t(k)] = '\0';
        len_ = n;
#endif
    }

    // For the codec: writes the 15-byte name entry at dst and one byte of no
    // meaning after it (dst..dst+15).
    void StoreEntry(char* dst) const
    {
#if defined(__SSE2__)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst),
                         _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(this)), 1));
#else
        std::memcpy(dst, bytes_.data(), MaxLen);
        dst[MaxLen] = '\0';
#endif
    }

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
    // Row n: 0xFF in bytes 1..n, else 0.
    static const uint8_t* KeepMasks()
    {
        struct TRows {
            alignas(16) uint8_t Bytes[16 * 16];
            constexpr TRows() : Bytes {}
            {
                for (int n = 0; n < 16; ++n)
                    for (int k = 1; k <= n; ++k)
                        Bytes[16 * n + k] = 0xFF;
            }
        };
        static constexpr TRows rows;
        return rows.Bytes;
    }

    uint8_t len_ = 0;
    std::array<char, MaxLen> bytes_ {};
};

} // namespace vz
