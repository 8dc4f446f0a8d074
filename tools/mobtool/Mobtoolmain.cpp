// mobtool: the command-line companion of the editor.
#include "Mobverbs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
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
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int rc = vz::mobtool::RunMobtool(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return rc;
}
