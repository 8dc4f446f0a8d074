// mobtool find DIR TEXT: the records of every mob of a folder whose name holds a text.
#include "Folderindex.h"
#include "Mobjson.h"
#include "Mobpaths.h"
#include "Mobverbs.h"
#include "Printable.h"
#include "Toolkinds.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

namespace vz::mobtool {

namespace {

// Formation leaves the switch by break so that every path ends in a return; with no default, a
// compiler can still warn about a kind added later.
const char* SingularWord(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Unit: return "unit";
    case TRecordKind::Weapon: return "weapon";
    case TRecordKind::Formation: break;
    }
    return "formation";
}

} // namespace

int RunFind(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const QString dir = AbsoluteDir(args.Words[0]);
    const QString& text = args.Words[1];
    const auto kinds = KindListArg(args.Kind, err);
    if (!kinds)
        return ExitError;
    // A wrong folder ends with ExitError, which keeps it apart from a search that matched nothing.
    if (!QFileInfo(dir).isDir()) {
        err << "mobtool: not a folder: " << dir << '\n';
        return ExitError;
    }
    TFolderIndex index;
    index.SetFolder(dir);
    nlohmann::json found = nlohmann::json::array();
    int count = 0;
    // The dereference below relies on Mob giving a mob for every number that Mobs lists.
    for (int n : index.Mobs()) {
        const TMobData& doc = *index.Mob(n);
        for (TRecordKind kind : *kinds) {
            // Record numbers start at 1, so the loop includes RecordCount itself.
            for (int i = 1; i <= RecordCount(kind); ++i) {
                // Every string contains the empty text, so an empty search text lists all records
                // that have a name; unnamed ones are skipped in any case.
                const TMobName& name = RecordName(doc, kind, i);
                // Names are Latin-1: one byte, one character, compared without regard to case.
                if (name.IsEmpty() || !name.ToQString().contains(text, Qt::CaseInsensitive))
                    continue;
                ++count;
                if (args.Json)
                    found.push_back(
                        {{"Mob", n}, {"Kind", RecordKindWord(kind, true)}, {"Number", i}, {"Name", NameToUtf8(name)}});
                else
                    out << MobShortName(n) << ' ' << SingularWord(kind) << ' ' << PrintableLine(RecordLine(i, name))
                        << '\n';
            }
        }
    }
    nlohmann::json leftOut = nlohmann::json::array();
    // Problems go to err in both modes, and with JSON also into LeftOut. They do not change the
    // exit code, so a search can succeed with some mobs left out.
    for (const TIndexProblem& p : index.Problems()) {
        if (args.Json)
            leftOut.push_back({{"Mob", p.Number}, {"Path", p.Path.toStdString()}, {"Reason", p.Reason.toStdString()}});
        err << "mobtool: " << p.Path << " left out: " << p.Reason << '\n';
    }
    if (args.Json)
        out << QString::fromStdString(nlohmann::json {{"Found", found}, {"LeftOut", leftOut}}.dump(2, ' ', true))
            << '\n';
    // The count is kept apart from the JSON list, which stays empty in plain mode. Here ExitFound
    // means that nothing matched.
    return count > 0 ? ExitOk : ExitFound;
}

} // namespace vz::mobtool
