// The directory tree: a tree that starts watching late still shows folders made
// or removed afterwards in folders it had listed before; a folder of many files is
// listed without a look at any of them.
#include "Dirtree.h"
#include "Folderlistseam.h"
#include "Foldermodel.h"
#include "Testdir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTreeView>
#include <gtest/gtest.h>

#include <mutex>

namespace {

// True once pred holds, processing events for up to five seconds.
template<class Pred>
bool WaitFor(Pred pred)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pred();
}

// Whether the tree lists name as a row under the folder parent (asking the model
// for an index by path would make the entry on demand).
bool TreeLists(vz::TFolderModel* model, const QString& parent, const QString& name)
{
    const QModelIndex p = model->index(parent);
    for (int r = 0, n = model->rowCount(p); r < n; ++r)
        if (model->fileName(model->index(r, 0, p)) == name)
            return true;
    return false;
}

TEST(Dirtree, FoldersMadeOrRemovedAfterWatchingStartsShowInFoldersListedBefore)
{
    for (const auto watch : {vz::TDirBrowser::TWatch::Now, vz::TDirBrowser::TWatch::Later}) {
        const vztest::TestDir dir;
        const QString top = QDir::fromNativeSeparators(dir.Path());
        ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/inner")));
        QComboBox drives;
        QTreeView tree;
        vz::TDirBrowser browser(&drives, &tree, nullptr, watch);
        auto* model = qobject_cast<vz::TFolderModel*>(tree.model());
        ASSERT_NE(model, nullptr);
        tree.resize(300, 400);
        tree.show();
        browser.SetDirectory(top + QStringLiteral("/inner"));
        ASSERT_TRUE(WaitFor([&] { return TreeLists(model, top, QStringLiteral("inner")); }));
        // The listing of both folders is done before anything is made.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200);

        EXPECT_EQ(browser.Watching(), watch == vz::TDirBrowser::TWatch::Now);
        browser.StartWatching();
        EXPECT_TRUE(browser.Watching());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200);

        ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/beside")));
        ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/inner/deeper")));
        EXPECT_TRUE(WaitFor([&] { return TreeLists(model, top, QStringLiteral("beside")); })) << int(watch);
        EXPECT_TRUE(WaitFor([&] { return TreeLists(model, top + QStringLiteral("/inner"), QStringLiteral("deeper")); }))
            << int(watch);
        ASSERT_TRUE(QDir().rmdir(top + QStringLiteral("/beside")));
        EXPECT_TRUE(WaitFor([&] { return !TreeLists(model, top, QStringLiteral("beside")); })) << int(watch);
        // The tree still shows the folder it was pointed at.
        EXPECT_EQ(browser.Directory(), vz::DirectoryText(top + QStringLiteral("/inner")));
        EXPECT_EQ(model->filePath(tree.currentIndex()), top + QStringLiteral("/inner"));
    }
}

TEST(Dirtree, TheFolderPointedAtStaysInViewWhileItsParentIsReadUntilTheUserScrolls)
{
    const vztest::TestDir dir;
    const QString top = QDir::fromNativeSeparators(dir.Path());
    for (int i = 0; i < 80; ++i)
        ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0'))));
    const QString target = top + QStringLiteral("/f79");
    QComboBox drives;
    QTreeView tree;
    vz::TDirBrowser browser(&drives, &tree, nullptr, vz::TDirBrowser::TWatch::Later);
    auto* model = qobject_cast<vz::TFolderModel*>(tree.model());
    tree.resize(300, 200);
    tree.show();
    browser.SetDirectory(target);
    browser.StartWatching();
    auto inView = [&] {
        const QRect r = tree.visualRect(tree.currentIndex());
        return r.isValid() && tree.viewport()->rect().contains(r);
    };
    ASSERT_TRUE(WaitFor([&] { return TreeLists(model, top, QStringLiteral("f00")); }));
    // The rest of the parent's listing arrives in the background; a busy machine may
    // take a while, so wait for the outcome instead of a fixed time.
    EXPECT_TRUE(WaitFor([&] { return model->filePath(tree.currentIndex()) == target && inView(); }))
        << model->filePath(tree.currentIndex()).toStdString();
    tree.resize(300, 150);
    EXPECT_TRUE(WaitFor(inView));

    // Once the user has scrolled, arriving rows leave the view where it is.
    tree.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/f80")));
    ASSERT_TRUE(WaitFor([&] { return TreeLists(model, top, QStringLiteral("f80")); }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 0);
}

TEST(Dirtree, AFolderOfManyFilesShowsItsFoldersAndLinksToFoldersWithoutALookAtAnyFile)
{
    const vztest::TestDir dir;
    const QString top = QDir::fromNativeSeparators(dir.Path());
    for (int i = 0; i < 3000; ++i)
        dir.Write(QStringLiteral("file%1").arg(i, 4, 10, QLatin1Char('0')), {});
    QStringList folders;
    for (int i = 0; i < 30; ++i) {
        folders << QStringLiteral("sub%1").arg(i, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(QDir(top).mkdir(folders.back()));
    }
    std::mutex lock;
    QStringList lookedUp;
    vz::folderlistseam::SetLookUpHook([&](const QString& path) {
        const std::lock_guard guard(lock);
        if (path.startsWith(top + '/'))
            lookedUp << path;
    });
    {
        QComboBox drives;
        QTreeView tree;
        vz::TDirBrowser browser(&drives, &tree, nullptr, vz::TDirBrowser::TWatch::Now);
        auto* model = qobject_cast<vz::TFolderModel*>(tree.model());
        tree.show();
        browser.SetDirectory(top);
        auto rows = [&] {
            QStringList names;
            const QModelIndex p = model->index(top);
            for (int r = 0, n = model->rowCount(p); r < n; ++r)
                names << model->fileName(model->index(r, 0, p));
            return names;
        };
        EXPECT_TRUE(WaitFor([&] { return rows() == folders; })) << rows().join(' ').toStdString();
        {
            const std::lock_guard guard(lock);
            EXPECT_TRUE(lookedUp.isEmpty()) << lookedUp.join(' ').toStdString();
        }

        // Links made while it runs: the one to a folder shows as a folder.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200); // the watch is in place
        ASSERT_TRUE(QFile::link(top + QStringLiteral("/sub07"), top + QStringLiteral("/tofolder")));
        ASSERT_TRUE(QFile::link(top + QStringLiteral("/file0001"), top + QStringLiteral("/tofile")));
        folders << QStringLiteral("tofolder");
        EXPECT_TRUE(WaitFor([&] { return rows() == folders; })) << rows().join(' ').toStdString();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
        EXPECT_EQ(rows(), folders);
    }
    vz::folderlistseam::SetLookUpHook({});
    // Only the links were looked up (the one to a file when a listing after its
    // making ran in time).
    EXPECT_TRUE(lookedUp.contains(top + "/tofolder"));
    lookedUp.removeAll(top + "/tofolder");
    lookedUp.removeAll(top + "/tofile");
    EXPECT_TRUE(lookedUp.isEmpty()) << lookedUp.join(' ').toStdString();
}

} // namespace
