// mobtool export / import: a mob as JSON text and back.
#include "Mobcodec.h"
#include "Mobjson.h"
#include "Mobpaths.h"
#include "Mobverbs.h"
#include "Toolargs.h"

#include "Safesave.h"
#include <QFile>

#include <cstdio>
#include <memory>

namespace vz::mobtool {

namespace {

// The text of a mob is well under 1 MiB, however it is laid out.
constexpr qint64 MaxJsonBytes = 16 * 1024 * 1024;

const char* const NameHelp = "Names: each byte of a name is the character of the same Latin-1 code point\n"
                             "(byte 0xE9 is U+00E9). The text written is plain ASCII: bytes outside\n"
                             "0x20..0x7E, the quote and the backslash are written as JSON escapes\n"
                             "(\\u00e9, \\u0001, \\t, \\\", \\\\). On import any JSON spelling of U+0001..U+00FF\n"
                             "is taken as that byte; NUL and characters above U+00FF are refused, as are\n"
                             "names over 15 bytes.\n";

const char* const ExportHelp = "mobtool: usage: mobtool export DIR NN [-o FILE]\n"
                               "Writes mob NN of DIR as JSON text to FILE, or to standard output.\n"
                               "\n"
                               "Every record of the three kinds is written, empty ones too, each field under\n"
                               "its record field name, one field per line in record field order (arrays on\n"
                               "one line), so a change to one field is a change to one line. The file bytes\n"
                               "outside the record columns are written as \"Outside\" runs\n"
                               "{\"Offset\": n, \"Bytes\": \"hex\"}; bytes not listed are 0.\n"
                               "\n";

const char* const ImportHelp = "mobtool: usage: mobtool import FILE DIR NN\n"
                               "Reads the JSON text of a mob from FILE (\"-\" for standard input) and writes\n"
                               "it as mob NN of DIR, replacing the file there. Every record and field must be\n"
                               "present and in range; outside runs must not touch a record column. On any\n"
                               "error nothing is written and the exit code is 2.\n"
                               "\n";

int Usage(QTextStream& err, const char* help)
{
    err << help << NameHelp;
    return ExitError;
}

} // namespace

int RunExport(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList words;
    QString outFile;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o")) {
            if (i + 1 >= args.size() || !outFile.isEmpty())
                return Usage(err, ExportHelp);
            outFile = args[++i];
        } else {
            words << args[i];
        }
    }
    if (words.size() != 2)
        return Usage(err, ExportHelp);
    const auto number = ParseMobNumber(words[1]);
    if (!number) {
        err << "mobtool: not a mob number (0..50): " << words[1] << '\n';
        return ExitError;
    }
    const auto doc = LoadMob(AbsoluteDir(words[0]), *number, err);
    if (!doc)
        return ExitError;
    const std::string text = MobToJson(*doc);

    if (outFile.isEmpty()) {
        out << QString::fromLatin1(text.data(), qsizetype(text.size()));
        out.flush();
        return ExitOk;
    }
    const TFileResult saved = SaveFileBytes(outFile, QByteArray(text.data(), qsizetype(text.size())));
    if (!saved.Ok) {
        err << "mobtool: cannot write " << outFile << ": " << saved.Error << '\n';
        return ExitError;
    }
    PrintSaveWarning(saved, err);
    return ExitOk;
}

int RunImport(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 3)
        return Usage(err, ImportHelp);
    const QString& inFile = args[0];
    const auto number = ParseMobNumber(args[2]);
    if (!number) {
        err << "mobtool: not a mob number (0..50): " << args[2] << '\n';
        return ExitError;
    }

    QFile file;
    const bool fromStdin = inFile == QLatin1String("-");
    const bool opened =
        fromStdin ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(inFile), file.open(QIODevice::ReadOnly));
    if (!opened) {
        err << "mobtool: cannot read " << inFile << ": " << file.errorString() << '\n';
        return ExitError;
    }
    const QByteArray text = file.read(MaxJsonBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        err << "mobtool: cannot read " << inFile << ": " << file.errorString() << '\n';
        return ExitError;
    }
    if (text.size() > MaxJsonBytes) {
        err << "mobtool: " << inFile << ": larger than " << MaxJsonBytes / (1024 * 1024)
            << " MiB, far more than the text of a mob\n";
        return ExitError;
    }

    auto doc = std::make_unique<TMobData>();
    QString problem;
    if (!MobFromJson(std::string_view(text.constData(), size_t(text.size())), *doc, &problem)) {
        err << "mobtool: " << (fromStdin ? QStringLiteral("standard input") : inFile) << ": " << problem << '\n';
        return ExitError;
    }
    const TFileResult written = WriteMobFile(*doc, *number, AbsoluteDir(args[1]));
    if (!written.Ok) {
        err << "mobtool: cannot write " << written.Path << ": " << written.Error << '\n';
        return ExitError;
    }
    PrintSaveWarning(written, err);
    out << written.Path << '\n';
    return ExitOk;
}

} // namespace vz::mobtool
