#pragma once
// Watches folders for entries made, removed or renamed in them (and attributes
// changed), on a thread of its own: adding a watch costs the system a walk over the
// folder's cached entries, which in a folder of many files takes milliseconds that
// must not hold up the windows. QtCore only.
#include <QObject>
#include <QSet>
#include <QString>

class QThread;

namespace vz {

class TFolderWatch final : public QObject {
    Q_OBJECT
public:
    explicit TFolderWatch(QObject* parent = nullptr);
    ~TFolderWatch() override;

    // Starts watching path; returns at once (Watching tells when the watch is in
    // place). A path is asked for once, and again only after its watch ended (the
    // folder removed or renamed).
    void Add(const QString& path);

signals:
    // Changes from now on in path are told.
    void Watching(const QString& path);
    // Something in path changed since the last report; entries: an entry was made,
    // removed or renamed (else only attributes changed). One report per path for all
    // the changes the system had gathered.
    void Changed(const QString& path, bool entries);

private:
    class TInotify;
    QThread* thread_;
    TInotify* inotify_; // lives on thread_
    QSet<QString> asked_;
};

} // namespace vz
