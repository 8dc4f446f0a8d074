/*
 * Turns command-line words into values and wraps the reading and writing of mobs for the verbs.
 * The argument helpers return an empty optional for a bad word, and those given an error stream
 * also print the reason, so callers just stop. The file helpers follow the same pattern: they take
 * the codec's result apart, print its messages and warnings with the program's prefix, and hand
 * back a null pointer, an empty path or false on failure.
 */
#include "Toolargs.h"

#include "Filekind.h"
#include "Mobcodec.h"
#include "Mobcsv.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Nearname.h"

#include <QDir>
#include <QFileInfo>

namespace vz::mobtool {

std::optional<int> ParseNumber(const QString& text, int first, int last)
{
    // Six digits reach at most 999999, which fits an int, so the conversion below cannot overflow.
    // Leading zeros count towards the limit: "05" is 5, but "0000005" is refused.
    if (text.isEmpty() || text.size() > 6)
        return std::nullopt;
    // toInt alone would also take a sign or surrounding blanks, such as "+5"; here just the digits
    // 0 to 9 pass.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int n = text.toInt();
    if (n < first || n > last)
        return std::nullopt;
    return n;
}

std::optional<int> ParseMobNumber(const QString& text) { return ParseNumber(text, 0, MaxMobNumber); }

// Resolves a relative name against the current directory first, then folds "." and ".." parts and
// doubled separators by text alone, without following links.
QString AbsoluteDir(const QString& dir) { return QDir::toNativeSeparators(QDir::cleanPath(QDir(dir).absolutePath())); }

std::optional<int> MobNumberArg(const QString& text, QTextStream& err)
{
    const auto n = ParseMobNumber(text);
    if (!n)
        err << "mobtool: not a mob number (0..50): " << text << '\n';
    return n;
}

// The comparison is exact, so "Units" with a capital is not accepted.
std::optional<TRecordKind> ParseRecordKind(const QString& text)
{
    for (TRecordKind kind : {TRecordKind::Unit, TRecordKind::Weapon, TRecordKind::Formation})
        if (text == QLatin1String(RecordKindWord(kind, true)) || text == QLatin1String(RecordKindWord(kind)))
            return kind;
    return std::nullopt;
}

QStringList RecordKindWords()
{
    QStringList words;
    for (TRecordKind kind : {TRecordKind::Unit, TRecordKind::Weapon, TRecordKind::Formation})
        words << QLatin1String(RecordKindWord(kind, true));
    return words;
}

// The result is either empty or starts with its own "; ", so callers append it to a message
// without testing it.
QString DidYouMean(const QString& word, const QStringList& names)
{
    const QString near = NearestName(word, names);
    return near.isEmpty() ? QString() : QStringLiteral("; did you mean '%1'?").arg(near);
}

std::optional<TRecordKind> RecordKindArg(const QString& text, QTextStream& err)
{
    const auto kind = ParseRecordKind(text);
    if (!kind)
        err << "mobtool: unknown record kind '" << text << "'" << DidYouMean(text, RecordKindWords())
            << " (units, weapons or formations)\n";
    return kind;
}

int RecordCount(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Unit: return MaxUnits;
    case TRecordKind::Weapon: return MaxWeapons;
    case TRecordKind::Formation: break;
    }
    return MaxFormations;
}

void PrintSaveWarning(const TFileResult& r, QTextStream& err)
{
    // A warning may hold several lines; each gets the prefix and empty ones are dropped.
    for (const QString& line : r.Warning.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        err << "mobtool: warning: " << line << '\n';
}

std::unique_ptr<TMobData> LoadMob(const QString& dir, int number, QTextStream& err)
{
    // Only a regular file (or a link to one) is read; anything else is named for what
    // it is, and a folder reached through a name that is not UTF-8 is said to be so.
    const QString path = MobFilePath(dir, number);
    const TFileKind kind = FileKindOf(path);
    if (kind == TFileKind::NotUtf8) {
        err << "mobtool: " << dir << NotUtf8Note(dir) << '\n';
        return nullptr;
    }
    // A missing file is let through on purpose: ReadMobFile then reports it in the codec's own
    // words.
    if (kind != TFileKind::Missing && !IsRegularKind(kind)) {
        err << "mobtool: " << path << ": " << FileKindText(kind) << ", not a mob file\n";
        return nullptr;
    }
    auto doc = std::make_unique<TMobData>();
    const TFileResult r = ReadMobFile(*doc, number, dir);
    // Printed before the result is tested, so a message that comes with a successful read is shown
    // too.
    PrintFileMessage(r, err);
    if (!r.Ok)
        return nullptr;
    if (!r.Warning.isEmpty())
        err << "mobtool: warning: " << r.Warning << '\n';
    return doc;
}

void PrintFileMessage(const TFileResult& r, QTextStream& err)
{
    if (!r.Message.isEmpty())
        err << "mobtool: " << r.Caption << ": " << r.Message << '\n';
}

// The path returned is the one the writer reports, not one built here; empty means that the
// failure has already been printed.
QString SaveMob(const TMobData& doc, int number, const QString& dir, QTextStream& err)
{
    const TFileResult r = WriteMobFile(doc, number, dir);
    if (!r.Ok) {
        err << "mobtool: cannot write " << r.Path << ": " << r.Error << '\n';
        return {};
    }
    PrintSaveWarning(r, err);
    return r.Path;
}

bool SaveMobCsv(const TMobData& doc, int number, const QString& dir, QTextStream& err)
{
    const TFileResult r = WriteMobCsv(doc, number, dir);
    PrintFileMessage(r, err);
    if (!r.Ok) {
        err << "mobtool: " << r.Path << ": " << r.Error << '\n';
        return false;
    }
    return true;
}

} // namespace vz::mobtool
