// The start-up yardstick: a bare Qt Widgets program that builds the main window's
// widgets (menus, a top label, a 51-line list, a drive box, a folders tree on the
// current directory, four buttons and a status line) and quits.
//
//   bench_bareapp paint    quits at its first paint
//   bench_bareapp ready    prints "ready" and quits two turns of the event loop after
//                          its first paint, as the program does when it is ready for input
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

namespace {

// A tree model without icons: a bare program need not look up a file type per folder.
class TNoIcons final : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType) const override { return {}; }
    QIcon icon(const QFileInfo&) const override { return {}; }
    QString type(const QFileInfo&) const override { return QStringLiteral("Folder"); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool ready = argc > 1 && std::strcmp(argv[1], "ready") == 0;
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
    model.setIconProvider(&icons);
    model.setOption(QFileSystemModel::DontWatchForChanges);
    model.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model.setRootPath(QString());
    auto* tree = new QTreeView;
    tree->setHeaderHidden(true);
    tree->setModel(&model);
    for (int c = 1; c < model.columnCount(); ++c)
        tree->setColumnHidden(c, true);
    const QModelIndex here = model.index(QDir::currentPath());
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
    w.installEventFilter(&firstPaint);
    w.show();
    return app.exec();
}
