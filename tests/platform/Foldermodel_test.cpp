// The tree's folders model: a folder asked for by path is there at once, listings
// fill in around it, and a folder read again keeps the rows that stay.
#include "Foldermodel.h"
#include "Testdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <gtest/gtest.h>

namespace {

template<class Pred>
bool WaitFor(Pred pred)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pred();
}

QStringList Rows(const vz::TFolderModel& model, const QModelIndex& parent)
{
    QStringList names;
    for (int r = 0; r < model.rowCount(parent); ++r)
        names << model.fileName(model.index(r, 0, parent));
    return names;
}

TEST(Foldermodel, APathIsThereAtOnceAndListingsFillInAroundItKeepingTheRowsThatStay)
{
    const vztest::TestDir dir;
    const QString top = QDir::fromNativeSeparators(dir.Path());
    for (const char* name : {"a", "m", "z", "m/inner"})
        ASSERT_TRUE(QDir(top).mkdir(QString::fromLatin1(name)));
    dir.Write("file", "x");
    vz::TFolderModel model;
    model.HoldListings();

    const QPersistentModelIndex m = model.index(top + "/m");
    ASSERT_TRUE(m.isValid());
    EXPECT_EQ(model.filePath(m), top + "/m");
    EXPECT_EQ(model.fileName(m), "m");
    const QModelIndex parent = m.parent();
    EXPECT_EQ(model.filePath(parent), top);
    EXPECT_EQ(Rows(model, parent), QStringList {"m"});
    EXPECT_EQ(model.fileName(model.index(0, 0)), "/");
    EXPECT_TRUE(model.hasChildren(m)); // not read yet
    ASSERT_TRUE(model.canFetchMore(parent));

    // Listings held back go in on release.
    int listed = 0;
    QObject::connect(&model, &vz::TFolderModel::Listed, [&] { ++listed; });
    model.fetchMore(parent);
    model.fetchMore(m);
    EXPECT_FALSE(model.canFetchMore(parent));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(Rows(model, parent), QStringList {"m"});
    model.Release();
    ASSERT_TRUE(WaitFor([&] { return listed == 2; }));
    EXPECT_EQ(Rows(model, parent), (QStringList {"a", "m", "z"}));
    EXPECT_EQ(m.row(), 1);
    EXPECT_EQ(Rows(model, m), QStringList {"inner"});
    const QModelIndex inner = model.index(0, 0, m);
    model.fetchMore(inner);
    ASSERT_TRUE(WaitFor([&] { return listed == 3; }));
    EXPECT_FALSE(model.hasChildren(inner)); // read: no folders in it

    // Read again: new folders go in, gone ones go, the rest keep their rows' identity.
    ASSERT_TRUE(QDir(top).mkdir("b"));
    ASSERT_TRUE(QDir(top).mkdir("y"));
    ASSERT_TRUE(QDir(top).rmdir("z"));
    model.ListAgain(top);
    ASSERT_TRUE(WaitFor([&] { return listed == 4; }));
    EXPECT_EQ(Rows(model, parent), (QStringList {"a", "b", "m", "y"}));
    ASSERT_TRUE(m.isValid());
    EXPECT_EQ(model.fileName(m), "m");
    EXPECT_EQ(m.row(), 2);
    EXPECT_EQ(Rows(model, m), QStringList {"inner"});
}

} // namespace
