// mobtool table export / import: one record kind as a table (CSV, .ods, .xlsx) and back.
#include "Mobdiff.h"
#include "Mobtable.h"
#include "Mobverbs.h"
#include "Toolargs.h"
#include "Toolio.h"

#include <memory>

namespace vz::mobtool {

namespace {

// A table of 249 records is some 60 KiB; anything this large is no table of a mob.
constexpr qint64 MaxTableBytes = 16 * 1024 * 1024;

unsigned DiffKind(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Units: return DiffUnits;
    case TRecordKind::Weapons: return DiffWeapons;
    case TRecordKind::Formations: break;
    }
    return DiffFormations;
}

int TableExport(const TArgs& args, QTextStream& out, QTextStream& err)
{
    if (args.Words.size() != 4 || args.DryRun || args.AcceptNames) {
        err << "mobtool table: usage: mobtool table export DIR NN KIND [-o FILE]\n"
            << "(mobtool help table tells more)\n";
        return ExitError;
    }
    const auto number = MobNumberArg(args.Words[2], err);
    if (!number)
        return ExitError;
    const auto kind = RecordKindArg(args.Words[3], err);
    if (!kind)
        return ExitError;
    const auto doc = LoadMob(AbsoluteDir(args.Words[1]), *number, err);
    if (!doc)
        return ExitError;
    // The format follows the file's name; standard output takes CSV.
    const TTableFormat format =
        args.Output && *args.Output != QLatin1String("-") ? TableFormatOfName(*args.Output) : TTableFormat::Csv;
    QString problem;
    const QByteArray bytes = TableToBytes(*doc, *kind, format, &problem);
    if (bytes.isEmpty()) {
        err << "mobtool: cannot write " << *args.Output << ": " << problem << '\n';
        return ExitError;
    }
    return WriteOutput(args.Output, bytes, out, err) ? ExitOk : ExitError;
}

int TableImport(const TArgs& args, QTextStream& out, QTextStream& err)
{
    if (args.Words.size() != 5 || args.Output) {
        err << "mobtool table: usage: mobtool table import FILE DIR NN KIND [--dry-run] [--accept-names]\n"
            << "(mobtool help table tells more)\n";
        return ExitError;
    }
    const QString& inFile = args.Words[1];
    const auto number = MobNumberArg(args.Words[3], err);
    if (!number)
        return ExitError;
    const auto kind = RecordKindArg(args.Words[4], err);
    if (!kind)
        return ExitError;
    const QString dir = AbsoluteDir(args.Words[2]);
    const auto doc = LoadMob(dir, *number, err); // the mob patched must exist
    if (!doc)
        return ExitError;
    const auto text = ReadInput(inFile, MaxTableBytes, err);
    if (!text)
        return ExitError;
    auto patched = std::make_unique<TMobData>(*doc);
    int changed = 0;
    QString problem;
    // The format follows the file's name; standard input is told by its first bytes.
    const TTableFormat format = inFile == QLatin1String("-") ? TableFormatOfBytes(*text) : TableFormatOfName(inFile);
    TTableReadOptions options;
    options.AcceptNames = args.AcceptNames;
    if (!TableFromBytes(*text, format, *kind, *patched, &changed, &problem, options)) {
        err << "mobtool: " << InputName(inFile) << ": " << problem << '\n';
        return ExitError;
    }
    const QString summary =
        QStringLiteral("%1 of %2 %3 changed").arg(changed).arg(RecordCount(*kind)).arg(QLatin1String(KindWord(*kind)));
    if (args.DryRun) {
        for (const QString& line : DiffMobs(*doc, *patched, DiffKind(*kind)))
            out << line << '\n';
        out << summary << " (dry run: nothing written)\n";
        return ExitOk;
    }
    if (changed == 0) {
        out << summary << "; the mob is not written\n";
        return ExitOk;
    }
    const QString path = SaveMob(*patched, *number, dir, err);
    if (path.isEmpty())
        return ExitError;
    out << path << ": " << summary << '\n';
    return ExitOk;
}

} // namespace

int RunTable(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const QString& what = args.Words[0];
    if (what == QLatin1String("export"))
        return TableExport(args, out, err);
    if (what == QLatin1String("import"))
        return TableImport(args, out, err);
    err << "mobtool table: unknown table verb '" << what << "' (export or import)\n";
    return ExitError;
}

} // namespace vz::mobtool
