/*
 * Shows numbered help topics in one window that is kept and reused. ShowHelpTopic hands the number
 * to the hook if one is set; otherwise it refreshes the cached help file, attaches the window to
 * the active modal dialog, if any, and opens the topic. The refresh has to come first, because the
 * window reads its topics from the cache and does not load them itself. The Back list holds topic
 * numbers and not pointers, so it outlives a reload of the file.
 */
#include "Helpwin.h"
#include "Helpwinseam.h"

#include "Bringtop.h"
#include "Helpfile.h"
#include "Longlived.h"
#include "Msgbox.h"
#include "Namedctl.h"
#include "Resguard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#ifndef VZ_HELP_FROM_BINDIR
// The build may define another place; the path is taken from the program's folder.
#define VZ_HELP_FROM_BINDIR "../share/vizuzor/VIZUZOR.HLP"
#endif

namespace vz {

namespace {

std::function<void(int)>& Hook()
{
    static std::function<void(int)> hook;
    return hook;
}

// The parsed help file, read again when its path or its modification time changes.
class THelpCache {
public:
    const THelpFile& File() const { return file_; }

    // Loads the file if it is needed; a default result means the cached copy still stands. The
    // path is worked out on each call, so a changed environment variable takes effect at the next
    // request.
    TFileResult Refresh()
    {
        const QString path = HelpFilePath();
        const QDateTime stamp = QFileInfo(path).lastModified();
        if (path == path_ && stamp == stamp_ && !file_.IsEmpty())
            return {};
        // Loaded into a separate object, so that a failed read leaves the old topics, path and
        // time in place. As those still differ from the file's, the next call tries again.
        THelpFile fresh;
        const TFileResult r = fresh.Load(path);
        if (!r.Ok)
            return r;
        file_ = std::move(fresh);
        path_ = path;
        stamp_ = stamp;
        return r;
    }

private:
    THelpFile file_;
    QString path_;
    QDateTime stamp_;
};

THelpCache& Cache()
{
    static THelpCache cache;
    return cache;
}

class THelpWindow : public QWidget {
public:
    THelpWindow() : QWidget(nullptr, Qt::Window)
    {
        setObjectName(QStringLiteral("THelpWindow"));
        setWindowTitle(QStringLiteral("Vizuzor Help"));

        ContentsBtn = MakeHelpButton("ContentsBtn", QStringLiteral("&Contents"));
        BackBtn = MakeHelpButton("BackBtn", QStringLiteral("&Back"));
        CloseBtn = MakeHelpButton("CloseBtn", QStringLiteral("C&lose"));
        HelpText = MakeControl<QTextBrowser>(this, "HelpText", QString(), QStringLiteral("Help text"));
        // The browser must not try to load "topic:" addresses itself; anchorClicked still reports
        // them.
        HelpText->setOpenLinks(false);
        // A default style sheet applies to HTML set after it, so it is put in place before the
        // first topic is shown.
        HelpText->document()->setDefaultStyleSheet(
            QStringLiteral("h2 { color: #1f3a5f; } h3 { color: #1f3a5f; margin-top: 10px; }"
                           "a { color: #0b57a4; } li { margin-bottom: 3px; }"));

        auto* bar = new QHBoxLayout;
        bar->addWidget(ContentsBtn);
        bar->addWidget(BackBtn);
        bar->addStretch(1);
        bar->addWidget(CloseBtn);
        auto* box = new QVBoxLayout(this);
        box->addLayout(bar);
        box->addWidget(HelpText, 1);
        resize(660, 600);

        connect(ContentsBtn, &QPushButton::clicked, this, [this] { Open(HelpContentsTopic, true); });
        connect(BackBtn, &QPushButton::clicked, this, [this] { Back(); });
        connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
        connect(HelpText, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            // "topic:3100" has the scheme topic and the path 3100. Links with another scheme do
            // nothing.
            if (url.scheme() == QLatin1String("topic"))
                Open(url.path().toInt(), true);
        });
        auto* back = new QShortcut(QKeySequence::Back, this);
        connect(back, &QShortcut::activated, this, [this] { Back(); });
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(esc, &QShortcut::activated, this, &QWidget::close);
        BackBtn->setEnabled(false);
    }

    // Shows a topic of the cached file; remember puts the topic left on the Back list.
    void Open(int topic, bool remember)
    {
        const THelpFile& file = Cache().File();
        // Resolved before the comparison, so that current_ and the Back list hold the number
        // really shown: an unknown number asked for while the contents are up adds nothing to the
        // list.
        const int shown = file.Resolve(topic);
        // 0 means nothing has been shown yet. Opening 1, 2000 and 3100 leaves 1 and 2000 on the
        // list, and Back then shows 2000.
        if (remember && current_ != 0 && current_ != shown)
            history_ << current_;
        current_ = shown;
        HelpText->setHtml(file.TopicHtml(shown));
        if (const THelpTopic* t = file.Find(shown))
            setWindowTitle(QStringLiteral("Vizuzor Help - %1").arg(t->Title));
        BackBtn->setEnabled(!history_.isEmpty());
    }

    void Back()
    {
        if (history_.isEmpty())
            return;
        const int topic = history_.takeLast();
        current_ = 0;
        // Not remembered, or Back would swing between two topics for ever.
        Open(topic, false);
    }

    // A modal dialog blocks every window that is not its own, so while one runs
    // the help window becomes a window of that dialog, and is let go when it hides.
    void FollowModal(QWidget* modal)
    {
        // Nothing to do when already attached to that dialog, or when there is no dialog and no
        // parent. A null modal otherwise sets the window free.
        if (modal == this || modal == parentWidget())
            return;
        Reparent(modal);
        // Tells this window when the dialog hides; see eventFilter.
        if (modal)
            modal->installEventFilter(this);
    }

    // The topic shown, 0 before the first.
    int Topic() const { return current_; }

    QPushButton* ContentsBtn = nullptr;
    QPushButton* BackBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QTextBrowser* HelpText = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A spontaneous hide comes from the window system, for instance on minimising, and does
        // not mean the dialog has ended.
        if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
            watched->removeEventFilter(this);
            // A widget is destroyed along with its parent, so the window has to leave the dialog
            // before that is deleted.
            Reparent(nullptr);
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    int current_ = 0;
    QList<int> history_;

    QPushButton* MakeHelpButton(const char* name, const QString& caption)
    {
        QPushButton* b = MakeButton(this, name, caption);
        b->setAutoDefault(false);
        return b;
    }

    // Changing the parent hides a widget and may lose its place on the screen, so both are noted
    // before and restored after. The old parent's filter goes too, as its events no longer matter
    // here.
    void Reparent(QWidget* parent)
    {
        const bool visible = isVisible();
        const QRect where = geometry();
        if (QWidget* old = parentWidget())
            old->removeEventFilter(this);
        setParent(parent, Qt::Window);
        setGeometry(where);
        if (visible)
            show();
    }
};

QPointer<THelpWindow>& Made()
{
    // A QPointer turns null by itself when the window is destroyed, so the two query functions
    // below can be called at any time.
    static QPointer<THelpWindow> made;
    return made;
}

} // namespace

void SetHelpHook(std::function<void(int)> hook) { Hook() = std::move(hook); }

QString HelpFilePath()
{
    const QString env = qEnvironmentVariable("VIZUZOR_HELP_FILE");
    if (!env.isEmpty())
        return env;
    // Only a path relative to the program is built in: an installed program finds the
    // installed file wherever the tree was put, a build tree's its own (the build
    // puts the programs in <build>/bin and the file in <build>/share/vizuzor).
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::toNativeSeparators(QDir::cleanPath(dir + QLatin1Char('/') + QStringLiteral(VZ_HELP_FROM_BINDIR)));
}

void ShowHelpTopic(int topic, QWidget* from)
{
    if (Hook()) {
        Hook()(topic);
        return;
    }
    if (const TFileResult r = Cache().Refresh(); !r.Ok) {
        ShowFileResult(r, from);
        return;
    }
    RunGuarded(
        [topic] {
            CheckResources();
            THelpWindow& w = LongLived<THelpWindow>();
            Made() = &w;
            // Done before the window is shown, since a window outside the running dialog would get
            // no clicks or keys.
            w.FollowModal(QApplication::activeModalWidget());
            w.Open(topic, true);
            w.show();
            BringToTop(&w);
        },
        from);
}

QWidget* HelpWindowIfMade() { return Made().data(); }

int HelpWindowTopic() { return Made() ? Made()->Topic() : 0; }

} // namespace vz
