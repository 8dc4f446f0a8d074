// The real mobtool program in a pipe: export into import through a pipe carrying
// more than a pipe buffer holds (64 KiB), and table export into table import.
#include "Testdir.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

const QString Mobtool = QStringLiteral(VZ_TEST_MOBTOOL);

struct TPiped {
    int WriterRc = -1, ReaderRc = -1;
    QByteArray Out, Err;
};

// writer | reader, as a shell runs them.
TPiped Pipe(const QStringList& writer, const QStringList& reader)
{
    QProcess a, b;
    a.setStandardOutputProcess(&b);
    a.start(Mobtool, writer);
    b.start(Mobtool, reader);
    TPiped r;
    if (!a.waitForFinished(60000) || !b.waitForFinished(60000))
        return r;
    r.WriterRc = a.exitCode();
    r.ReaderRc = b.exitCode();
    r.Out = b.readAllStandardOutput();
    r.Err = a.readAllStandardError() + b.readAllStandardError();
    return r;
}

QByteArray Output(const QStringList& args)
{
    QProcess p;
    p.start(Mobtool, args);
    p.waitForFinished(60000);
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

} // namespace

TEST(Pipe, ExportIntoImportGivesTheSameMob)
{
    vztest::TestDir dir;
    ASSERT_FALSE(Output({"demo", dir.Path()}).isEmpty());
    const QByteArray json = Output({"export", dir.Path(), "12", "-o", "-"});
    ASSERT_GT(json.size(), 4 * 65536) << "more than a pipe buffer";
    EXPECT_EQ(json, Output({"export", dir.Path(), "12"}));

    const TPiped r = Pipe({"export", dir.Path(), "12"}, {"import", "-", dir.Path(), "41"});
    EXPECT_EQ(r.WriterRc, 0) << r.Err.toStdString();
    EXPECT_EQ(r.ReaderRc, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Out, dir.File("mob41").toUtf8() + "\n");
    EXPECT_EQ(dir.Read("mob41"), dir.Read("mob12"));
    EXPECT_FALSE(QFile::exists(dir.File("-")));
}

TEST(Pipe, TableExportIntoTableImportGivesTheSameMob)
{
    vztest::TestDir dir;
    ASSERT_FALSE(Output({"demo", dir.Path()}).isEmpty());
    ASSERT_FALSE(Output({"copy", dir.Path(), "11", dir.Path(), "30"}).isEmpty());
    const QByteArray table = Output({"table", "export", dir.Path(), "12", "units", "-o", "-"});
    ASSERT_FALSE(table.isEmpty());

    // Mob 30 takes mob 12's units; its weapons and formations stay those of mob 11.
    const TPiped r =
        Pipe({"table", "export", dir.Path(), "12", "units"}, {"table", "import", "-", dir.Path(), "30", "units"});
    EXPECT_EQ(r.ReaderRc, 0) << r.Err.toStdString();
    EXPECT_EQ(Output({"table", "export", dir.Path(), "30", "units"}), table);
    EXPECT_EQ(Output({"table", "export", dir.Path(), "30", "weapons"}),
              Output({"table", "export", dir.Path(), "11", "weapons"}));
}
