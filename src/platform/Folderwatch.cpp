/*
 * Watches folders through inotify on a thread of its own and reports back by queued signals. Add
 * notes the path in asked_ and posts the request; the worker sets the watch, then gathers events
 * and emits them by path. Once running, the worker alone uses its descriptor and path table, and
 * asked_ stays on the owner's thread, so no lock is needed. A path whose watch fails or ends
 * leaves asked_ and can be added again.
 */
#include "Folderwatch.h"

#include <QFile>
#include <QHash>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace vz {

// The system's watch: one descriptor for all folders, read when it has events.
class TFolderWatch::TInotify final : public QObject {
    Q_OBJECT
public:
    ~TInotify() override
    {
        // The notifier goes first, while the descriptor it listens on is still open.
        delete notifier_;
        if (fd_ >= 0)
            close(fd_);
    }

    void Add(const QString& path)
    {
        // Opened on first use, so the notifier is made on the thread whose event loop serves it; a
        // failed open is tried again at the next Add.
        if (fd_ < 0 && !Open()) {
            emit Ended(path);
            return;
        }
        const int wd =
            inotify_add_watch(fd_, QFile::encodeName(path).constData(),
                              IN_ATTRIB | IN_MOVE | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
        if (wd < 0) {
            emit Ended(path);
            return;
        }
        // Two paths to one folder (a link) share its watch.
        if (!paths_[wd].contains(path))
            paths_[wd] << path;
        emit Watching(path);
    }

signals:
    void Watching(const QString& path);
    void Changed(const QString& path, bool entries);
    void Ended(const QString& path);

private:
    bool Open()
    {
        // Without IN_NONBLOCK the read loop in ReadEvents would block once the queue is drained,
        // instead of ending.
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0)
            return false;
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
        connect(notifier_, &QSocketNotifier::activated, this, &TInotify::ReadEvents);
        return true;
    }

    void ReadEvents()
    {
        // One entry per path, so a burst of events read together gives a single Changed, its flag
        // true if at least one event set it.
        QHash<QString, bool> changed;
        alignas(inotify_event) char buf[16384];
        for (;;) {
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                break;
            }
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                at += ssize_t(sizeof(inotify_event) + e->len);
                if (e->mask & IN_Q_OVERFLOW) {
                    // Events were lost: every folder may have changed.
                    for (const QStringList& paths : std::as_const(paths_))
                        for (const QString& p : paths)
                            changed[p] = true;
                    continue;
                }
                const bool entries = e->mask & (IN_MOVE | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF);
                for (const QString& p : paths_.value(e->wd))
                    changed[p] = changed.value(p) || entries;
                // The system has dropped this watch, so its number is forgotten. Ended goes out
                // before the Changed signals below, so asked_ no longer holds the path when they
                // arrive and a receiver may Add it again.
                if (e->mask & IN_IGNORED)
                    for (const QString& p : paths_.take(e->wd))
                        emit Ended(p);
            }
        }
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            emit Changed(it.key(), it.value());
    }

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QHash<int, QStringList> paths_;
};

TFolderWatch::TFolderWatch(QObject* parent) : QObject(parent), thread_(new QThread(this)), inotify_(new TInotify)
{
    thread_->setObjectName(QStringLiteral("folder watch"));
    inotify_->moveToThread(thread_);
    connect(thread_, &QThread::finished, inotify_, &QObject::deleteLater);
    connect(inotify_, &TInotify::Watching, this, &TFolderWatch::Watching);
    connect(inotify_, &TInotify::Changed, this, &TFolderWatch::Changed);
    connect(inotify_, &TInotify::Ended, this, [this](const QString& path) { asked_.remove(path); });
    thread_->start();
}

TFolderWatch::~TFolderWatch()
{
    thread_->quit();
    // A QThread must not be destroyed while running; its finished signal has the worker deleted on
    // its own thread.
    thread_->wait();
}

void TFolderWatch::Add(const QString& path)
{
    if (path.isEmpty() || asked_.contains(path))
        return;
    asked_.insert(path);
    QMetaObject::invokeMethod(inotify_, [inotify = inotify_, path] { inotify->Add(path); });
}

} // namespace vz

#include "Folderwatch.moc"
