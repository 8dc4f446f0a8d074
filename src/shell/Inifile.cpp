#include "Inifile.h"

#include "Filekind.h"
#include "Safesave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vz {

namespace {

bool IsSectionLine(const QByteArray& trimmed) { return trimmed.startsWith('['); }

QString SectionName(const QByteArray& trimmed)
{
    const int close = trimmed.indexOf(']');
    const QByteArray name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
    return QString::fromLatin1(name.trimmed());
}

bool IsComment(const QByteArray& trimmed) { return trimmed.startsWith(';'); }

// Splits "key = value"; false when the line holds no '='.
bool SplitKey(const QByteArray& text, QString& key, QByteArray& value)
{
    const int eq = text.indexOf('=');
    if (eq < 0)
        return false;
    key = QString::fromLatin1(text.left(eq).trimmed());
    value = text.mid(eq + 1).trimmed();
    return true;
}

QByteArray Unquote(const QByteArray& v)
{
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.mid(1, v.size() - 2);
    return v;
}

const QByteArray Utf8Bom = "\xEF\xBB\xBF";

enum class TRead { Ok, Missing, TooBig, Failed };

const QString NotUtf8Reason = QStringLiteral("its path holds a name that is not valid UTF-8");

// Reads at most limit bytes of path into out, counting as it reads. Only a regular
// file (or a link to one) is opened, without blocking: anything else in its place (a
// FIFO, a device, a socket) is told as what it is, and a folder holds no settings, as
// a missing file does.
TRead ReadLimited(const QString& path, qsizetype limit, QByteArray& out, QString& reason)
{
#ifdef Q_OS_UNIX
    TFileKind kind = TFileKind::Missing;
    const int fd = OpenRegularFile(path, &kind);
    if (fd < 0) {
        const int err = errno;
        switch (kind) {
        case TFileKind::Missing:
            // A path that names nothing because it was not valid UTF-8 as given (the
            // program sees U+FFFD in place of such bytes) cannot be read or written.
            if (path.contains(QChar::ReplacementCharacter)) {
                reason = NotUtf8Reason;
                return TRead::Failed;
            }
            if (err == ENOENT || err == ENOTDIR)
                return TRead::Missing;
            reason = err == ELOOP ? QStringLiteral("a link on its path leads round in a loop")
                                  : QString::fromLocal8Bit(std::strerror(err));
            return TRead::Failed;
        case TFileKind::NotUtf8: reason = NotUtf8Reason; return TRead::Failed;
        case TFileKind::Folder:
        case TFileKind::DanglingLink: return TRead::Missing;
        case TFileKind::Regular:
        case TFileKind::LinkToRegular: reason = QString::fromLocal8Bit(std::strerror(err)); return TRead::Failed;
        default: reason = QStringLiteral("it is %1, not a file").arg(FileKindText(kind)); return TRead::Failed;
        }
    }
    TRead result = TRead::Ok;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = QString::fromLocal8Bit(std::strerror(errno));
            result = TRead::Failed;
            break;
        }
        if (n == 0)
            break;
        if (out.size() + n > limit) {
            result = TRead::TooBig;
            break;
        }
        out.append(buffer, n);
    }
    ::close(fd);
    if (result != TRead::Ok)
        out.clear();
    return result;
#else
    QFile f(path);
    if (!f.exists())
        return TRead::Missing;
    if (!f.open(QIODevice::ReadOnly)) {
        reason = f.errorString();
        return TRead::Failed;
    }
    out = f.read(limit + 1);
    if (out.size() > limit) {
        out.clear();
        return TRead::TooBig;
    }
    return TRead::Ok;
#endif
}

bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

TIniFile::TIniFile(const QString& path) : path_(path)
{
    QByteArray all;
    QString reason;
    switch (ReadLimited(path_, MaxIniBytes, all, reason)) {
    case TRead::Ok: break;
    case TRead::Missing: return;
    case TRead::TooBig:
        readProblem_ = QStringLiteral("The settings file %1 is larger than 1 MiB and was not read.")
                           .arg(QDir::toNativeSeparators(path_));
        return;
    case TRead::Failed:
        readProblem_ =
            QStringLiteral("The settings file %1 could not be read: %2.").arg(QDir::toNativeSeparators(path_), reason);
        return;
    }
    utf8_ = IsValidUtf8(all);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype i = start;
        while (i < all.size() && all[i] != '\n' && all[i] != '\r')
            ++i;
        TLine line {all.mid(start, i - start), {}};
        if (i < all.size()) {
            if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
                line.End = "\r\n";
            else
                line.End = QByteArray(1, all[i]);
        }
        start = i + line.End.size();
        lines_.append(line);
    }
}

int TIniFile::FindSection(const QString& section) const
{
    for (int i = 0; i < lines_.size(); ++i) {
        const QByteArray t = LineText(i).trimmed();
        if (IsSectionLine(t) && SectionName(t).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TIniFile::SectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < lines_.size() && !IsSectionLine(LineText(i).trimmed()))
        ++i;
    return i;
}

int TIniFile::FindKey(int sectionLine, const QString& key) const
{
    if (sectionLine < 0)
        return -1;
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const QByteArray t = LineText(i).trimmed();
        QString k;
        QByteArray v;
        if (!IsComment(t) && SplitKey(LineText(i), k, v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TIniFile::HasKey(const QString& section, const QString& key) const
{
    return FindKey(FindSection(section), key) >= 0;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const int i = FindKey(FindSection(section), key);
    if (i < 0)
        return def;
    QString k;
    QByteArray v;
    SplitKey(LineText(i), k, v);
    return Decode(Unquote(v));
}

long long TIniFile::ReadInteger(const QString& section, const QString& key, long long def) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return def;
    bool ok = false;
    const long long v = text.toLongLong(&ok, 10);
    return ok ? v : def;
}

QByteArray TIniFile::NewLineEnd() const
{
    for (const TLine& l : lines_)
        if (!l.End.isEmpty())
            return l.End;
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

QByteArray TIniFile::LineText(int i) const
{
    // A UTF-8 byte order mark starts the first line, not its text.
    if (i == 0 && utf8_ && lines_[0].Text.startsWith(Utf8Bom))
        return lines_[0].Text.mid(Utf8Bom.size());
    return lines_[i].Text;
}

QString TIniFile::Decode(const QByteArray& bytes) const
{
    return utf8_ ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QByteArray TIniFile::Encode(const QString& text)
{
    if (!utf8_) {
        const bool fits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        if (fits)
            return text.toLatin1();
        // Latin-1 cannot hold it: the whole file becomes UTF-8, line by line.
        for (TLine& l : lines_)
            l.Text = QString::fromLatin1(l.Text).toUtf8();
        utf8_ = true;
    }
    return text.toUtf8();
}

TFileResult TIniFile::WriteString(const QString& section, const QString& key, const QString& text)
{
    // A file that exists but was not read must not be replaced by the few keys
    // written here.
    if (!readProblem_.isEmpty())
        return Failure(readProblem_, readProblem_);
    // A value is one line: line breaks inside it would make lines of their own.
    QString value = text;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Encode(section + key + value); // settles the file's encoding before any part is encoded
    const QByteArray encoded = Encode(value);
    const QByteArray entry = Encode(key) + '=' + encoded;
    const QByteArray eol = NewLineEnd();
    int s = FindSection(section);
    if (s < 0) {
        if (!lines_.isEmpty() && lines_.back().End.isEmpty())
            lines_.back().End = eol;
        lines_.append({'[' + Encode(section) + ']', eol});
        lines_.append({entry, eol});
    } else if (const int k = FindKey(s, key); k >= 0) {
        // Keep the key's own spelling and the line end; replace only the value.
        const QByteArray& old = lines_[k].Text;
        lines_[k].Text = old.left(old.indexOf('=') + 1) + encoded;
    } else {
        // After the section's last non-blank line, as Windows does.
        int at = SectionEnd(s);
        while (at - 1 > s && lines_[at - 1].Text.trimmed().isEmpty())
            --at;
        // The new line ends as the line before it did: whatever followed that end
        // then follows the same end now, so no line end can join a following
        // blank line (a lone CR before LF would read back as one CR LF).
        if (lines_[at - 1].End.isEmpty())
            lines_[at - 1].End = eol;
        lines_.insert(at, {entry, lines_[at - 1].End});
    }
    return Save();
}

TFileResult TIniFile::WriteInteger(const QString& section, const QString& key, long long value)
{
    return WriteString(section, key, QString::number(value));
}

QByteArray TIniFile::Bytes() const
{
    QByteArray out;
    for (const TLine& l : lines_)
        out += l.Text + l.End;
    return out;
}

TFileResult TIniFile::Save() const
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const TFileResult r = SaveFileBytes(path_, Bytes());
    if (!r.Ok)
        return Failure(r.Error, QStringLiteral("Unable to write %1: %2").arg(QDir::toNativeSeparators(path_), r.Error));
    return r;
}

TFileResult TIniFile::ReadResult() const
{
    if (readProblem_.isEmpty()) {
        TFileResult r;
        r.Path = path_;
        return r;
    }
    TFileResult r = Failure(readProblem_, readProblem_);
    r.Caption = QStringLiteral("Warning");
    return r;
}

TFileResult TIniFile::Failure(const QString& reason, const QString& text) const
{
    TFileResult r;
    r.Ok = false;
    r.Path = path_;
    r.Error = reason;
    r.Caption = QStringLiteral("Vizuzor");
    r.Message = text;
    return r;
}

} // namespace vz
