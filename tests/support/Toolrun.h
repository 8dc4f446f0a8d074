#pragma once
// Runs mobtool in the test's own process, as its command line would, and keeps its
// exit status and what it printed. For test programs that link mobtool's verbs.
#include "Mobverbs.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace vztest {

struct TRun {
    int Rc = 0;
    QString Out;
    QString Err;
    QStringList Lines() const { return Out.split('\n', Qt::SkipEmptyParts); }
};

inline TRun Tool(const QStringList& args)
{
    TRun r;
    {
        QTextStream out(&r.Out), err(&r.Err);
        r.Rc = vz::mobtool::RunMobtool(args, out, err);
    } // the streams flush into Out and Err here
    return r;
}

} // namespace vztest
