// mobtool timeline DIR NN -o FILE.png|FILE.svg: the picture of a mob's timeline,
// drawn without a display.
#include "Mobverbs.h"
#include "Picturefile.h"
#include "Timelinedraw.h"
#include "Toolargs.h"

#include <QGuiApplication>
#include <QPainter>

namespace vz::mobtool {

// Works on the raw arguments, before any parsing, because the kind of application object must be
// chosen before a verb runs. The verb has to be the first argument, spelled exactly.
bool VerbNeedsGui(const QStringList& args) { return !args.isEmpty() && args.first() == QLatin1String("timeline"); }

// Checks the words, options and application before it loads the mob, so a mistake in the call is
// reported without reading a file.
int RunTimeline(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const auto number = MobNumberArg(args.Words[1], err);
    if (!number)
        return ExitError;
    TTimelineKind kind = TTimelineKind::Units;
    if (args.Kind) {
        const auto k = ParseRecordKind(*args.Kind);
        // Weapons are a valid record kind elsewhere but have no timeline, so they get the same
        // message as an unknown word.
        if (!k || *k == TRecordKind::Weapon) {
            err << "mobtool: timeline draws units or formations, not '" << *args.Kind << "'\n";
            return ExitError;
        }
        kind = *k == TRecordKind::Unit ? TTimelineKind::Units : TTimelineKind::Formations;
    }
    if (!args.Output || !PictureFormatOf(*args.Output)) {
        err << "mobtool: timeline needs -o FILE.png or -o FILE.svg\n";
        return ExitError;
    }
    // The cast gives null both for a missing application and for a plain QCoreApplication;
    // painting text needs the fonts that QGuiApplication sets up.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << "mobtool: timeline cannot draw without a graphical application\n";
        return ExitError;
    }
    const auto doc = LoadMob(AbsoluteDir(args.Words[0]), *number, err);
    if (!doc)
        return ExitError;
    const std::vector<TTimelineRow> rows = TimelineRows(*doc, kind);
    const TYearAxis axis = TimelineAxis(*doc);
    const QString title = TimelineTitle(*number, kind);
    // The page size and the painting use the same rows and axis, so the drawing matches its page.
    const TFileResult r = SavePicture(
        *args.Output, TimelinePageSize(int(rows.size()), axis),
        [&](QPainter& p, const QSize& s) { PaintTimelinePage(p, QRectF(QPointF(0, 0), s), title, rows, axis); }, title);
    if (!r.Ok) {
        PrintFileMessage(r, err);
        return ExitError;
    }
    // A warning does not change the exit status; the path still goes to the output.
    PrintSaveWarning(r, err);
    out << r.Path << '\n';
    return ExitOk;
}

} // namespace vz::mobtool
