// The start-up yardstick: a bare Qt Widgets program that builds the main window's
// widgets (menus, a top label, a 51-line list, a drive box, a folders tree on the
// current directory, four buttons and a status line) and quits.
//
//   bench_bareapp paint    quits at its first paint
//   bench_bareapp ready    prints "ready" and quits two turns of the event loop after
//                          its first paint, as the program does when it is ready for input
//   bench_bareapp stall    prints the event loop's longest stall in its first three
//                          seconds and quits
//
// A second argument "folders" puts the tree on the plainest folders-only model in
// place of the platform's file system model: the folders on the path to the current
// directory are read on another thread, entries the listing marks as folders are
// kept (no stat, no watch) and added to the tree when they arrive.
#include "Stallprobe.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <memory>

namespace {

// A tree model without icons: a bare program need not look up a file type per folder.
class TNoIcons final : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType) const override { return {}; }
    QIcon icon(const QFileInfo&) const override { return {}; }
    QString type(const QFileInfo&) const override { return QStringLiteral("Folder"); }
};

// The names of the folders in dir as the listing types them, without hidden ones,
// in the tree's order.
QStringList ListedFolders(const QString& dir)
{
    QStringList names;
    if (DIR* d = opendir(QFile::encodeName(dir).constData())) {
        while (const dirent* e = readdir(d))
            if (e->d_type == DT_DIR && e->d_name[0] != '.')
                names << QFile::decodeName(e->d_name);
        closedir(d);
    }
    QCollator order;
    order.setNumericMode(true);
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    for (const QString& n : names)
        keyed.emplace_back(order.sortKey(n), n);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    names.clear();
    for (const auto& k : keyed)
        names << k.second;
    return names;
}

// The folders-only tree: one item per folder on the path to the current directory at
// once; each of those folders is read on a thread of its own and its other folders
// go in around the path's item when the listing arrives.
QModelIndex FillFolderTree(QStandardItemModel& model, std::vector<std::unique_ptr<QThread>>& listers)
{
    const QStringList parts = QDir::currentPath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStandardItem* item = new QStandardItem(QStringLiteral("/"));
    model.appendRow(item);
    QString path = QStringLiteral("/");
    for (int i = 0; i <= parts.size(); ++i) {
        const QString onPath = i < parts.size() ? parts[i] : QString();
        QStandardItem* child = onPath.isEmpty() ? nullptr : new QStandardItem(onPath);
        if (child)
            item->appendRow(child);
        QThread* lister = QThread::create([&model, item, child, path, onPath] {
            const QStringList names = ListedFolders(path);
            QMetaObject::invokeMethod(&model, [item, child, names, onPath] {
                const qsizetype at = names.indexOf(onPath);
                QList<QStandardItem*> before, after;
                for (qsizetype n = 0; n < names.size(); ++n)
                    if (n != at || !child)
                        (n < at ? before : after) << new QStandardItem(names[n]);
                if (!before.isEmpty())
                    item->insertRows(0, before);
                if (!after.isEmpty())
                    item->appendRows(after);
            });
        });
        listers.emplace_back(lister);
        lister->start();
        if (!child)
            break;
        path += (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + onPath;
        item = child;
    }
    return item->index();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool ready = argc > 1 && std::strcmp(argv[1], "ready") == 0;
    const bool stall = argc > 1 && std::strcmp(argv[1], "stall") == 0;
    const bool foldersOnly = argc > 2 && std::strcmp(argv[2], "folders") == 0;
    QMainWindow w;
    QMenu* file = w.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Edit"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Paste Buffers"));
    file->addAction(QStringLiteral("E&xit"));
    QMenu* options = w.menuBar()->addMenu(QStringLiteral("&Options"));
    options->addAction(QStringLiteral("&Read Only"))->setCheckable(true);
    options->addAction(QStringLiteral("Show &Hints"))->setCheckable(true);
    options->addAction(QStringLiteral("&Preferences"));
    QMenu* help = w.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Contents"));
    help->addSeparator();
    help->addAction(QStringLiteral("&About Vizuzor"));

    auto* central = new QWidget;
    auto* lay = new QVBoxLayout(central);
    lay->addWidget(new QLabel(QStringLiteral("Current Work Dir :  ") + QDir::currentPath()));
    auto* middle = new QHBoxLayout;
    auto* list = new QListWidget;
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    for (int i = 0; i <= 50; ++i)
        list->addItem(QStringLiteral("MOB%1 - Nation %2").arg(i, 2, 10, QLatin1Char('0')).arg(i));
    middle->addWidget(list, 1);
    auto* right = new QVBoxLayout;
    auto* drives = new QComboBox;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        drives->addItem(v.rootPath());
    right->addWidget(drives);
    TNoIcons icons;
    QFileSystemModel model;
    QStandardItemModel folders;
    std::vector<std::unique_ptr<QThread>> listers; // waited for before the model goes
    auto* tree = new QTreeView;
    tree->setHeaderHidden(true);
    QModelIndex here;
    if (foldersOnly) {
        here = FillFolderTree(folders, listers);
        tree->setModel(&folders);
    } else {
        model.setIconProvider(&icons);
        model.setOption(QFileSystemModel::DontWatchForChanges);
        model.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        model.setRootPath(QString());
        tree->setModel(&model);
        for (int c = 1; c < model.columnCount(); ++c)
            tree->setColumnHidden(c, true);
        here = model.index(QDir::currentPath());
    }
    tree->setCurrentIndex(here);
    tree->expand(here);
    tree->scrollTo(here);
    right->addWidget(tree, 1);
    for (const char* caption : {"Edit Mob", "Paste Buffers", "Help", "Exit Vizuzor"})
        right->addWidget(new QPushButton(QString::fromLatin1(caption)));
    middle->addLayout(right);
    lay->addLayout(middle, 1);
    lay->addWidget(new QLabel);
    w.setCentralWidget(central);
    w.resize(620, 400);

    struct TFirstPaint : QObject {
        bool Ready = false;
        bool Seen = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::Paint || Seen)
                return false;
            Seen = true;
            if (Ready)
                QTimer::singleShot(0, qApp, [] {
                    QTimer::singleShot(0, qApp, [] {
                        std::fputs("ready\n", stdout);
                        std::fflush(stdout);
                        QCoreApplication::quit();
                    });
                });
            else
                QCoreApplication::quit(); // the loop ends when this paint is done
            return false;
        }
    } firstPaint;
    firstPaint.Ready = ready;
    if (stall)
        vz::StartStallProbe();
    else
        w.installEventFilter(&firstPaint);
    w.show();
    const int result = app.exec();
    for (const auto& lister : listers)
        lister->wait();
    return result;
}
