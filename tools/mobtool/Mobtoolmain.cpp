// mobtool: the command-line companion of the editor.
#include "Mobverbs.h"
#include "Printable.h"
#include "Toolio.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// A standard descriptor that was closed is held by /dev/null, so that no file the
// program opens takes its number and receives what was meant for the terminal.
// Standard output is held open for reading only: writing to it still fails, as
// writing to a closed descriptor does, and is told.
void HoldClosedStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        const int held = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    HoldClosedStandardDescriptors();
    // Only the verbs that draw pay for a graphical application, and theirs needs no
    // display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QCoreApplication> owner;
    if (vz::mobtool::VerbNeedsGui(args)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        owner = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        owner = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *owner;
    QTextStream err(stderr);
    // A name in other bytes than UTF-8 would reach the verbs with U+FFFD in place of
    // those bytes, and so name another file: refused before anything is done.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (!vz::IsValidUtf8(arg)) {
            err << "mobtool: " << vz::PrintableBytes(arg) << ": not valid UTF-8; mobtool takes names in UTF-8 only\n";
            err.flush();
            return vz::mobtool::ExitError;
        }
    }
    vz::mobtool::TFdWriter stdoutDevice(STDOUT_FILENO);
    QTextStream out(&stdoutDevice);
    int rc = vz::mobtool::RunMobtool(app.arguments().mid(1), out, err);
    out.flush();
    if (stdoutDevice.Failed()) {
        err << "mobtool: cannot write standard output: " << stdoutDevice.Reason() << '\n';
        rc = vz::mobtool::ExitError;
    }
    err.flush();
    return rc;
}
