#pragma once
// A Windows-style ini file that people also edit by hand.
//
// Reading: section and key names match without regard to case; a value is the
// text after the first '=' with blanks around it removed (and one pair of
// surrounding quotes), otherwise raw, so "c:\steel2\pic" stays as it is. The text is
// UTF-8 when the whole file is valid UTF-8, else Latin-1 (one byte one character,
// as files from Windows are). The first matching section and key win. At most
// MaxIniBytes are read: a longer (or endless) file reads as empty and says so.
// Writing changes only the key written: every other line, comment, section, order
// and line ending stays. A value that a Latin-1 file cannot hold turns the whole
// file into UTF-8. Each write goes to disk at once through a safe save, so values
// written before a failing one stay written. A write returns how it ended: a failure
// names the file and the reason (under the caption "Vizuzor"), and so does any write
// to a file that exists but could not be read.
#include "Fileresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vz {

// Far above any real settings file.
constexpr qsizetype MaxIniBytes = 1 << 20;

class TIniFile {
public:
    // Reads path now; a missing, unreadable or too large file reads as empty.
    explicit TIniFile(const QString& path);

    const QString& Path() const { return path_; }
    // How reading ended, as every reader and writer says it: a failure when an existing
    // file was not read (too large, not a file, a read error), its Message naming the
    // file and why; a success when it was read or does not exist.
    TFileResult ReadResult() const;
    // The file's text is UTF-8 (a new or all-ASCII file is).
    bool IsUtf8() const { return utf8_; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The value as a decimal integer (optional sign, blanks around it); def when the
    // key is missing or its value is not such a number.
    long long ReadInteger(const QString& section, const QString& key, long long def) const;
    bool HasKey(const QString& section, const QString& key) const;

    TFileResult WriteString(const QString& section, const QString& key, const QString& value);
    TFileResult WriteInteger(const QString& section, const QString& key, long long value);

    // The file's text as it would be written (for tests and tools).
    QByteArray Bytes() const;

private:
    struct TLine {
        QByteArray Text; // without the line end
        QByteArray End; // "\r\n", "\n", "\r" or empty for a last line without one
    };
    int FindSection(const QString& section) const; // line index of the header, -1
    int FindKey(int sectionLine, const QString& key) const; // line index, -1
    int SectionEnd(int sectionLine) const; // index after its last line
    QByteArray NewLineEnd() const;
    QByteArray LineText(int i) const; // line i's text without a byte order mark
    QString Decode(const QByteArray& bytes) const;
    QByteArray Encode(const QString& text);
    TFileResult Save() const;
    TFileResult Failure(const QString& reason, const QString& text) const;

    QString path_;
    QString readProblem_;
    bool utf8_ = true;
    QList<TLine> lines_;
};

} // namespace vz
