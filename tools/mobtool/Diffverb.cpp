// mobtool diff: the fields in which two mobs differ, one line each.
#include "Mobdiff.h"
#include "Mobverbs.h"
#include "Toolargs.h"

#include <memory>

namespace vz::mobtool {
namespace {

const char* const DiffHelp = "mobtool: usage: mobtool diff DIR_A NN DIR_B MM [--kind KINDS]\n"
                             "Shows every record field in which mob MM of DIR_B differs from mob NN of\n"
                             "DIR_A, one line each (\"unit 12 Cost: 120 -> 135\", \"formation 3 Slots[4]:\n"
                             "0 -> 1017\"; names as quoted text with bytes outside printable ASCII as\n"
                             "\\u00XX), then each run of differing bytes outside the record columns\n"
                             "(\"outside bytes 7000..7003 differ\").\n"
                             "--kind narrows to units, weapons, formations or outside (several may be\n"
                             "given, separated by commas).\n"
                             "Exit code: 0 equal, 1 different, 2 error.\n";

} // namespace

int RunDiff(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList words;
    unsigned kinds = 0;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--kind")) {
            words << args[i];
            continue;
        }
        if (i + 1 >= args.size()) {
            err << DiffHelp;
            return ExitError;
        }
        for (const QString& k : args[++i].split(u',')) {
            if (k == QLatin1String("units"))
                kinds |= DiffUnits;
            else if (k == QLatin1String("weapons"))
                kinds |= DiffWeapons;
            else if (k == QLatin1String("formations"))
                kinds |= DiffFormations;
            else if (k == QLatin1String("outside"))
                kinds |= DiffOutside;
            else {
                err << "mobtool: unknown kind " << k << " (units, weapons, formations, outside)" << '\n';
                return ExitError;
            }
        }
    }
    if (words.size() != 4) {
        err << DiffHelp;
        return ExitError;
    }
    const auto na = ParseMobNumber(words[1]);
    const auto nb = ParseMobNumber(words[3]);
    if (!na || !nb) {
        err << "mobtool: not a mob number (0..50): " << words[na ? 3 : 1] << '\n';
        return ExitError;
    }
    const auto a = LoadMob(AbsoluteDir(words[0]), *na, err);
    if (!a)
        return ExitError;
    const auto b = LoadMob(AbsoluteDir(words[2]), *nb, err);
    if (!b)
        return ExitError;

    const QStringList lines = DiffMobs(*a, *b, kinds ? kinds : unsigned(DiffAll));
    for (const QString& line : lines)
        out << line << '\n';
    out.flush();
    return lines.isEmpty() ? ExitOk : ExitFound;
}

} // namespace vz::mobtool
