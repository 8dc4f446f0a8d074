#include "Printable.h"

namespace vz {

namespace {

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

QString Escape(unsigned byte) { return QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0')); }

QString Escaped(const QString& text, bool keepLineFeed)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (IsControl(c.unicode()) && !(keepLineFeed && c == QLatin1Char('\n')))
            out += Escape(c.unicode());
        else
            out += c;
    }
    return out;
}

// The length of the valid UTF-8 character at bytes[at], or 0.
int Utf8Length(const QByteArray& bytes, qsizetype at)
{
    const auto b = uchar(bytes[at]);
    const int n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || at + n > bytes.size())
        return 0;
    const QByteArray one = bytes.mid(at, n);
    // Decoding and encoding again gives the same bytes only for a valid character
    // (no overlong form, surrogate or value past U+10FFFF).
    return QString::fromUtf8(one).toUtf8() == one ? n : 0;
}

} // namespace

QString PrintableText(const QString& text) { return Escaped(text, true); }

QString PrintableLine(const QString& text) { return Escaped(text, false); }

QString PrintableBytes(const QByteArray& bytes)
{
    QString out;
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = Utf8Length(bytes, i);
        if (n == 0) {
            out += Escape(uchar(bytes[i]));
            ++i;
            continue;
        }
        out += PrintableLine(QString::fromUtf8(bytes.mid(i, n)));
        i += n;
    }
    return out;
}

bool IsValidUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

} // namespace vz
