// mobtool export / import: a mob as JSON text and back.
#include "Mobjson.h"
#include "Mobverbs.h"
#include "Toolargs.h"
#include "Toolio.h"

#include <memory>

namespace vz::mobtool {

namespace {

// The text of a mob is well under 1 MiB, however it is laid out.
constexpr qint64 MaxJsonBytes = 16 * 1024 * 1024;

} // namespace

int RunExport(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const auto number = MobNumberArg(args.Words[1], err);
    if (!number)
        return ExitError;
    const auto doc = LoadMob(AbsoluteDir(args.Words[0]), *number, err);
    if (!doc)
        return ExitError;
    // The whole text is built in memory before any output starts, and its size is passed along
    // explicitly rather than found by looking for a terminating zero.
    const std::string text = MobToJson(*doc);
    return WriteOutput(args.Output, QByteArray(text.data(), qsizetype(text.size())), out, err) ? ExitOk : ExitError;
}

int RunImport(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const QString& inFile = args.Words[0];
    // Checked before the input is read, so a bad number ends the run early.
    const auto number = MobNumberArg(args.Words[2], err);
    if (!number)
        return ExitError;
    const auto text = ReadInput(inFile, MaxJsonBytes, err);
    if (!text)
        return ExitError;
    auto doc = std::make_unique<TMobData>();
    QString problem;
    // The text is parsed completely into a fresh mob before SaveMob is called, so input that fails
    // here leaves the target folder untouched. The view points into text, which has to outlive the
    // call.
    if (!MobFromJson(std::string_view(text->constData(), size_t(text->size())), *doc, &problem)) {
        err << "mobtool: " << InputName(inFile) << ": " << problem << '\n';
        return ExitError;
    }
    const QString path = SaveMob(*doc, *number, AbsoluteDir(args.Words[1]), err);
    if (path.isEmpty())
        return ExitError;
    // The path is printed only after SaveMob has succeeded.
    out << path << '\n';
    return ExitOk;
}

} // namespace vz::mobtool
