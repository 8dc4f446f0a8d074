#pragma once
// The message a second start sends to the running instance: the paths it was given,
// and the running instance's one-line answer. No sockets and no widgets here, so the
// parser can be fed any bytes on its own (a fuzz target does).
//
// A message is the header line "vizuzor-paths 1\n", then each path as UTF-8 ended by
// a NUL byte, then one more NUL (an empty path) that ends the list. Paths are full
// paths: a path that does not start with '/' makes the message wrong.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vz {

// The largest message the running instance takes (far above 10,000 long paths).
constexpr qsizetype MaxHandOverBytes = 1024 * 1024;

// The message for paths (empty paths are left out; none just calls the window).
QByteArray EncodeHandOver(const QStringList& paths);

// Reads a message as its bytes arrive, each byte looked at once.
class THandOverParser {
public:
    enum TState { More, Done, TooBig, Wrong };

    explicit THandOverParser(qsizetype maxBytes = MaxHandOverBytes) : maxBytes_(maxBytes) {}
    // Takes the next bytes; once the state is not More, further bytes make it Wrong
    // (after Done) or are ignored (after TooBig or Wrong).
    TState Feed(const char* data, qsizetype size);
    TState State() const { return state_; }
    // The paths of a Done message.
    const QStringList& Paths() const { return paths_; }
    // Bytes taken so far, and bytes looked at (for tests: never more than taken).
    qsizetype Taken() const { return taken_; }
    qsizetype Examined() const { return examined_; }

private:
    void EndPath();

    qsizetype maxBytes_;
    TState state_ = More;
    qsizetype taken_ = 0;
    qsizetype examined_ = 0;
    qsizetype headerSeen_ = 0;
    QByteArray path_;
    QStringList paths_;
};

// The running instance's answers, one line each.
QByteArray TakenAnswer();
QByteArray BusyAnswer();
QByteArray RefusedAnswer(const QString& why);

// What an answer says: taken, busy (try again), refused (with the reason), or not an
// answer at all (Wrong, also for an answer cut short).
struct THandOverAnswer {
    enum TKind { Taken, Busy, Refused, Wrong } Kind = Wrong;
    QString Why;
};
THandOverAnswer ParseHandOverAnswer(const QByteArray& line);

} // namespace vz
