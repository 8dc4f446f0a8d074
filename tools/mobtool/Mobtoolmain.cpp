// mobtool: the command-line companion of the editor.
#include "Mobverbs.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int rc = vz::mobtool::RunMobtool(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return rc;
}
