// mobtool table export / import: one record kind as a CSV table and back.
#include "Mobdiff.h"
#include "Mobtable.h"
#include "Mobverbs.h"
#include "Printable.h"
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
    case TRecordKind::Unit: return DiffUnits;
    case TRecordKind::Weapon: return DiffWeapons;
    case TRecordKind::Formation: break;
    }
    return DiffFormations;
}

int TableExport(const TArgs& args, QTextStream& out, QTextStream& err)
{
    if (args.Words.size() != 4 || args.DryRun) {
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
    const std::string text = TableToCsv(*doc, *kind);
    return WriteOutput(args.Output, QByteArray(text.data(), qsizetype(text.size())), out, err) ? ExitOk : ExitError;
}

int TableImport(const TArgs& args, QTextStream& out, QTextStream& err)
{
    if (args.Words.size() != 5 || args.Output) {
        err << "mobtool table: usage: mobtool table import FILE DIR NN KIND [--dry-run]\n"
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
    if (!TableFromCsv(std::string_view(text->constData(), size_t(text->size())), *kind, *patched, &changed, &problem)) {
        err << "mobtool: " << InputName(inFile) << ": " << problem << '\n';
        return ExitError;
    }
    const QString summary = QStringLiteral("%1 of %2 %3 changed")
                                .arg(changed)
                                .arg(RecordCount(*kind))
                                .arg(QLatin1String(RecordKindWord(*kind, true)));
    if (args.DryRun) {
        for (const QString& line : DiffMobs(*doc, *patched, DiffKind(*kind)))
            out << PrintableLine(line) << '\n';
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
    IsTableVerb(what, err);
    return ExitError;
}

bool IsTableVerb(const QString& word, QTextStream& err)
{
    const QStringList verbs {QStringLiteral("export"), QStringLiteral("import")};
    if (verbs.contains(word))
        return true;
    err << "mobtool table: unknown table verb '" << word << "'" << DidYouMean(word, verbs) << " (export or import)\n";
    return false;
}

} // namespace vz::mobtool
