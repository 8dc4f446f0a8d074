// mobtool table export / import: one record kind as a table (CSV, .ods, .xlsx) and back.
#include "Mobdiff.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Mobtable.h"
#include "Mobverbs.h"
#include "Printable.h"
#include "Toolargs.h"
#include "Toolio.h"

#include <memory>
#include <optional>
#include <vector>

namespace vz::mobtool {

namespace {

// A table of 249 records is some 60 KiB, one of a folder's 51 mobs some 3 MiB; anything
// this large is no table of mobs.
constexpr qint64 MaxTableBytes = 16 * 1024 * 1024;

// Formation leaves the switch for the final return, so every path yields a value.
unsigned DiffKind(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Unit: return DiffUnits;
    case TRecordKind::Weapon: return DiffWeapons;
    case TRecordKind::Formation: break;
    }
    return DiffFormations;
}

// The mobs a verb works on: mob NN of dir, or with "all" every mob file dir holds.
struct TMobs {
    // Set by the word "all" in any letter case. It is kept apart from the count, since a folder
    // with a single mob still gets the table form and the messages meant for a folder.
    bool All = false;
    // Numbers and Docs run in parallel: Docs[i] is the content of mob Numbers[i]. The loops below
    // index both with the same i.
    std::vector<int> Numbers;
    std::vector<std::unique_ptr<TMobData>> Docs;
};

// All or nothing: the first mob that cannot be loaded ends the call with no result, so a verb does
// not go on with part of a folder.
std::optional<TMobs> LoadMobs(const QString& dir, const QString& which, QTextStream& err)
{
    TMobs m;
    m.All = which.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
    if (m.All) {
        const TMobPresence found = ScanMobFiles(dir);
        // Walks the numbers upwards with both ends included, so a folder's mobs are handled in
        // ascending order.
        for (int n = 0; n <= MaxMobNumber; ++n)
            if (found[size_t(n)])
                m.Numbers.push_back(n);
        if (m.Numbers.empty()) {
            err << "mobtool: no mob file in " << dir << '\n';
            return std::nullopt;
        }
    } else {
        const auto number = MobNumberArg(which, err);
        if (!number)
            return std::nullopt;
        m.Numbers.push_back(*number);
    }
    for (const int n : m.Numbers) {
        auto doc = LoadMob(dir, n, err);
        if (!doc)
            return std::nullopt;
        m.Docs.push_back(std::move(doc));
    }
    return m;
}

int TableExport(const TArgs& args, QTextStream& out, QTextStream& err)
{
    // Words[0] is "export" itself, so DIR, NN and KIND make four words. The two options that serve
    // import are refused here rather than silently ignored.
    if (args.Words.size() != 4 || args.DryRun || args.AcceptNames) {
        err << "mobtool table: usage: mobtool table export DIR NN|all KIND [-o FILE]\n"
            << "(mobtool help table tells more)\n";
        return ExitError;
    }
    const auto kind = RecordKindArg(args.Words[3], err);
    if (!kind)
        return ExitError;
    const auto mobs = LoadMobs(AbsoluteDir(args.Words[1]), args.Words[2], err);
    if (!mobs)
        return ExitError;
    // The list holds bare pointers into mobs, which must stay alive until the bytes are made.
    std::vector<TTableMobOut> list;
    for (size_t i = 0; i < mobs->Numbers.size(); ++i)
        list.push_back({mobs->Numbers[i], mobs->Docs[i].get()});
    // The format follows the file's name; standard output takes CSV.
    const TTableFormat format =
        args.Output && *args.Output != QLatin1String("-") ? TableFormatOfName(*args.Output) : TTableFormat::Csv;
    QString problem;
    const QByteArray bytes = TablesToBytes(list, *kind, format, mobs->All, &problem);
    if (bytes.isEmpty()) {
        err << "mobtool: cannot write " << *args.Output << ": " << problem << '\n';
        return ExitError;
    }
    return WriteOutput(args.Output, bytes, out, err) ? ExitOk : ExitError;
}

int TableImport(const TArgs& args, QTextStream& out, QTextStream& err)
{
    // Words[0] is "import", so FILE, DIR, NN and KIND make five words. An output file is refused,
    // as the result goes back into the mobs of DIR.
    if (args.Words.size() != 5 || args.Output) {
        err << "mobtool table: usage: mobtool table import FILE DIR NN|all KIND [--dry-run] [--accept-names]\n"
            << "(mobtool help table tells more)\n";
        return ExitError;
    }
    const QString& inFile = args.Words[1];
    const auto kind = RecordKindArg(args.Words[4], err);
    if (!kind)
        return ExitError;
    const QString dir = AbsoluteDir(args.Words[2]);
    const auto mobs = LoadMobs(dir, args.Words[3], err); // the mobs patched must exist
    if (!mobs)
        return ExitError;
    // Read after the mobs are loaded, so a wrong kind, folder or number ends the run before any
    // input is consumed.
    const auto text = ReadInput(inFile, MaxTableBytes, err);
    if (!text)
        return ExitError;
    // The table is applied to copies. The loaded originals stay as they were for the dry run's
    // comparison, and a table that fails halfway has touched nothing on disk. Growing the vector
    // moves the owning pointers but not the mobs, so the addresses put into list remain good.
    std::vector<std::unique_ptr<TMobData>> patched;
    std::vector<TTableMob> list;
    for (size_t i = 0; i < mobs->Numbers.size(); ++i) {
        patched.push_back(std::make_unique<TMobData>(*mobs->Docs[i]));
        list.push_back({mobs->Numbers[i], patched.back().get()});
    }
    // One count of changed records per mob, in the order of list; changed[i] therefore belongs to
    // Numbers[i] and patched[i].
    std::vector<int> changed;
    QString problem;
    // The format follows the file's name; standard input is told by its first bytes.
    const TTableFormat format = inFile == QLatin1String("-") ? TableFormatOfBytes(*text) : TableFormatOfName(inFile);
    TTableReadOptions options;
    options.AcceptNames = args.AcceptNames;
    // This must succeed for the whole table before the first save below, so a bad row for a later
    // mob also keeps the earlier ones from being written.
    if (!TablesFromBytes(*text, format, *kind, list, mobs->All, &changed, &problem, options)) {
        err << "mobtool: " << InputName(inFile) << ": " << problem << '\n';
        return ExitError;
    }
    const auto summary = [&](int n) {
        return QStringLiteral("%1 of %2 %3 changed")
            .arg(n)
            .arg(RecordCount(*kind))
            .arg(QLatin1String(RecordKindWord(*kind, true)));
    };
    // Counts of 3, 0 and 2 give a total of 5 and 2 touched mobs; with 249 units in each of the 3
    // mobs, the message says 5 of 747.
    int total = 0, touched = 0;
    for (const int n : changed) {
        total += n;
        touched += n > 0 ? 1 : 0;
    }
    // One mob: "3 of 249 units changed"; a folder: "5 of 747 units changed in 2 of 3 mobs".
    const QString overall = mobs->All ? QStringLiteral("%1 of %2 %3 changed in %4 of %5 mobs")
                                            .arg(total)
                                            .arg(RecordCount(*kind) * int(mobs->Numbers.size()))
                                            .arg(QLatin1String(RecordKindWord(*kind, true)))
                                            .arg(touched)
                                            .arg(mobs->Numbers.size())
                                      : summary(total);
    // Compares each loaded mob with its patched copy and prints one line per difference, led by
    // the mob's short name when the whole folder is handled. It returns before any save.
    if (args.DryRun) {
        for (size_t i = 0; i < changed.size(); ++i)
            for (const QString& line : DiffMobs(*mobs->Docs[i], *patched[i], DiffKind(*kind)))
                out << (mobs->All ? MobShortName(mobs->Numbers[i]) + QLatin1Char(' ') : QString())
                    << PrintableLine(line) << '\n';
        out << overall << " (dry run: nothing written)\n";
        return ExitOk;
    }
    // Even a file whose content would come out the same is not rewritten, and this counts as
    // success.
    if (total == 0) {
        out << overall << (mobs->All ? "; no mob is written\n" : "; the mob is not written\n");
        return ExitOk;
    }
    // Each changed mob is written in turn; a failure stops, naming what was written.
    QStringList written;
    // The saves are separate steps with no way back: if the third mob fails, the first two keep
    // their new content, which is why their names are collected. A mob with a count of 0 is passed
    // over and its file left alone.
    for (size_t i = 0; i < changed.size(); ++i) {
        if (changed[i] == 0)
            continue;
        const QString path = SaveMob(*patched[i], mobs->Numbers[i], dir, err);
        if (path.isEmpty()) {
            if (!written.isEmpty())
                err << "mobtool: stopped; written before: " << written.join(QStringLiteral(", ")) << '\n';
            return ExitError;
        }
        written << MobShortName(mobs->Numbers[i]);
        out << path << ": " << summary(changed[i]) << '\n';
    }
    return ExitOk;
}

} // namespace

// Reads the first word without a check, so the caller must have made sure there is at least one.
int RunTable(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const QString& what = args.Words[0];
    if (what == QLatin1String("export"))
        return TableExport(args, out, err);
    if (what == QLatin1String("import"))
        return TableImport(args, out, err);
    // Called for the message it prints; the answer is already known to be false here.
    IsTableVerb(what, err);
    return ExitError;
}

// Silent when the word is known. Otherwise it prints the complaint itself, so a caller has nothing
// to add.
bool IsTableVerb(const QString& word, QTextStream& err)
{
    const QStringList verbs {QStringLiteral("export"), QStringLiteral("import")};
    if (verbs.contains(word))
        return true;
    err << "mobtool table: unknown table verb '" << word << "'" << DidYouMean(word, verbs) << " (export or import)\n";
    return false;
}

} // namespace vz::mobtool
