// The start-up yardstick: a bare Qt Widgets program with the main window's menus and a
// 51-line list, which quits at its first paint.
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
    auto* list = new QListWidget;
    for (int i = 0; i <= 50; ++i)
        list->addItem(QStringLiteral("MOB%1 - Nation %2").arg(i, 2, 10, QLatin1Char('0')).arg(i));
    w.setCentralWidget(list);

    struct TFirstPaint : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                QCoreApplication::quit(); // as the program's own switch does
            return false;
        }
    } firstPaint;
    w.installEventFilter(&firstPaint);
    w.show();
    return app.exec();
}
