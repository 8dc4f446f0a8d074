// Fuzz target: a hand-edited settings file of any bytes; read it, write one key,
// read it back.
//
// Input: byte 0 picks the section, byte 1 the key, byte 2 the value to write; the rest
// is the file. What must hold:
// - the key reads back as the value written (through a fresh reader of the file);
// - every other key that could be read before reads the same afterwards;
// - every other line stays as it was, with its line end: when the key existed, one
//   line changed in place; otherwise only lines were added (a header, the key, at
//   most a blank line), and only the last line may have gained the line end it lacked;
// - what the writer keeps in memory (Bytes()) is what is on disk.
#include "Fuzzsupport.h"

#include "Inifile.h"

#include <QDir>
#include <QFile>
#include <utility>
#include <vector>

namespace {

struct TLineOf {
    QByteArray Text;
    QByteArray End;
};

std::vector<TLineOf> SplitLines(const QByteArray& b)
{
    std::vector<TLineOf> out;
    int start = 0;
    for (int i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n')
            continue;
        int endLen = (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ? 2 : 1;
        out.push_back({b.mid(start, i - start), b.mid(i, endLen)});
        i += endLen - 1;
        start = i + 1;
    }
    if (start < b.size())
        out.push_back({b.mid(start), QByteArray()});
    return out;
}

// A name the writer can put into a file and find again: printable, no blanks at its
// ends, nothing that starts a comment or a header, no '=' or ']'.
bool UsableName(const QByteArray& n)
{
    if (n.isEmpty() || n != n.trimmed())
        return false;
    if (n[0] == ';' || n[0] == '#' || n[0] == '[')
        return false;
    for (char c : n)
        if (uchar(c) < 0x20 || uchar(c) == 0x7F || c == '=' || c == ']' || c == '"' || c == '\'' || uchar(c) >= 0x80)
            return false;
    return true;
}

// The section and key names that the file seems to hold, as a hand editor would read
// them; only used to probe the reader before and after the write.
std::vector<std::pair<QString, QString>> Probes(const std::vector<TLineOf>& lines)
{
    std::vector<std::pair<QString, QString>> out;
    QByteArray section;
    for (const TLineOf& l : lines) {
        const QByteArray t = l.Text.trimmed();
        if (t.startsWith('[') && t.indexOf(']') > 0) {
            section = t.mid(1, t.indexOf(']') - 1).trimmed();
            continue;
        }
        const int eq = t.indexOf('=');
        if (eq > 0 && UsableName(section) && UsableName(t.left(eq).trimmed()))
            out.emplace_back(QString::fromLatin1(section), QString::fromLatin1(t.left(eq).trimmed()));
    }
    return out;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* const kSections[] = {"Vizuzor", "vizuzor", "VIZUZOR", "Other", "two words"};
const char* const kKeys[] = {"MaxOpen", "maxopen", "PixDir", "DefaultDir", "Hints", "ReadOnly", "New Key"};
const char* const kValues[] = {"",    "0",  "1", "10", "-3", "c:\\steel2\\pic", "/home/x y/mobs", "abc", "\xc0\xe9\xff",
                               "a=b", "x;y"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vzfuzz::TByteReader in(data, size);
    const uint8_t pickSection = in.Byte(), pickKey = in.Byte(), pickValue = in.Byte();
    const QByteArray before = in.Rest();
    const std::vector<TLineOf> oldLines = SplitLines(before);
    const auto probes = Probes(oldLines);

    // Names either from the fixed lists or, now and then, one the file already holds.
    QString section = QString::fromLatin1(kSections[pickSection % std::size(kSections)]);
    QString key = QString::fromLatin1(kKeys[pickKey % std::size(kKeys)]);
    if (!probes.empty() && pickSection >= 128)
        section = probes[pickSection % probes.size()].first;
    if (!probes.empty() && pickKey >= 128)
        key = probes[pickKey % probes.size()].second;
    const QString value = QString::fromLatin1(kValues[pickValue % std::size(kValues)]);

    const QString path = QDir(vzfuzz::ScratchDir()).filePath(QStringLiteral("vizuzor.ini"));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(before) == before.size());
    }

    vz::TIniFile ini(path);
    std::vector<QString> readBefore;
    for (const auto& [s, k] : probes) {
        readBefore.push_back(ini.ReadString(s, k, QStringLiteral("\x01")));
        (void)ini.ReadInteger(s, k, 0);
    }
    const bool existed = ini.HasKey(section, key);

    ini.WriteString(section, key, value);
    const QByteArray after = ReadAll(path);
    FUZZ_CHECK(ini.Bytes() == after);

    const vz::TIniFile again(path);
    FUZZ_CHECK(again.HasKey(section, key));
    FUZZ_CHECK(again.ReadString(section, key, QStringLiteral("\x01")) == value);
    for (size_t i = 0; i < probes.size(); ++i) {
        const auto& [s, k] = probes[i];
        if (s.compare(section, Qt::CaseInsensitive) == 0 && k.compare(key, Qt::CaseInsensitive) == 0)
            continue;
        FUZZ_CHECK(again.ReadString(s, k, QStringLiteral("\x01")) == readBefore[i]);
    }

    const std::vector<TLineOf> newLines = SplitLines(after);
    auto sameEnd = [&](size_t oldIndex, const TLineOf& n) {
        const TLineOf& o = oldLines[oldIndex];
        return o.End == n.End || (oldIndex + 1 == oldLines.size() && o.End.isEmpty());
    };
    if (existed) {
        FUZZ_CHECK(newLines.size() == oldLines.size());
        int changed = 0;
        for (size_t i = 0; i < oldLines.size(); ++i) {
            if (oldLines[i].Text != newLines[i].Text)
                ++changed;
            FUZZ_CHECK(sameEnd(i, newLines[i]));
        }
        FUZZ_CHECK(changed <= 1);
    } else {
        FUZZ_CHECK(newLines.size() > oldLines.size() && newLines.size() <= oldLines.size() + 3);
        size_t j = 0; // the old lines, in order, among the new ones
        for (size_t i = 0; i < oldLines.size(); ++i) {
            while (j < newLines.size() && newLines[j].Text != oldLines[i].Text)
                ++j;
            FUZZ_CHECK(j < newLines.size());
            FUZZ_CHECK(sameEnd(i, newLines[j]));
            ++j;
        }
    }
    return 0;
}

std::vector<std::string> vzfuzz::FuzzSeeds()
{
    const char* const files[] = {
        "[Vizuzor]\r\nHints=1\r\nReadOnly=0\r\nMaxOpen=3\r\nPixDir=c:\\steel2\\pic\r\nDefaultDir=\r\n",
        "; hand-made\n[other]\nx=1\n\n[VIZUZOR]\n  maxopen = 25 \nPixDir=\"/data/pic\"\n; end\n",
        "[Vizuzor]\nHints=2\n[Vizuzor]\nHints=0\nlast line without end",
        "MaxOpen=7\r\n[Vizuzor]\r\nMaxOpen=abc\r\n[]\r\n=\r\n[x\r\nkey\r\n",
        "\xef\xbb\xbf[Vizuzor]\r\nPixDir=\xe9t\xe9\r\n\r\n\r\n",
        "",
        "[Vizuzor]",
        "\r\r\n\n[a]b=c\r[Vizuzor]\rHints=1\r",
    };
    std::vector<std::string> seeds;
    unsigned k = 0;
    for (const char* f : files)
        for (int variant = 0; variant < 3; ++variant, ++k)
            seeds.push_back(std::string {char(k * 41 + variant * 128), char(k * 13 + variant * 128), char(k * 7)} + f);
    return seeds;
}
