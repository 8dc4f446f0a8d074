/*
 * Cuts names to their fixed size and converts them to and from Latin-1 display text.
 */
#include "Mobname.h"

#include <algorithm>

namespace vz {

void TMobName::Assign(std::string_view bytes)
{
    const auto nul = bytes.find('\0');
    if (nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);
    if (bytes.size() > MaxLen)
        bytes = bytes.substr(0, MaxLen);
    // Clears the tail of a longer earlier name, which Data() would otherwise expose after the new
    // one.
    bytes_.fill('\0');
    std::copy(bytes.begin(), bytes.end(), bytes_.begin());
    len_ = static_cast<uint8_t>(bytes.size());
}

QString TMobName::ToQString() const { return QString::fromLatin1(bytes_.data(), len_); }

TMobName TMobName::FromQString(const QString& text)
{
    std::string bytes;
    bytes.reserve(MaxLen);
    for (QChar c : text) {
        // Counts only kept characters, so dropped ones do not use up the 15 places.
        if (bytes.size() == MaxLen)
            break;
        const char16_t u = c.unicode();
        if (u == 0 || u > 0xFF)
            continue;
        bytes.push_back(static_cast<char>(u));
    }
    return TMobName(bytes);
}

} // namespace vz
