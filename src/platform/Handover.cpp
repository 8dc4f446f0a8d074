/*
 * Turns a list of paths into one message and reads such a message back from chunks of any size;
 * the one-line answers are built and parsed here too. Feed keeps its place between calls in the
 * parser's state, the count of header bytes matched and the unfinished path, so a chunk may end
 * anywhere, even inside a UTF-8 character. Paths is complete once the state is Done.
 */
#include "Handover.h"

#include <cstring>

namespace vz {

namespace {

constexpr char Header[] = "vizuzor-paths 1\n";
// 16 bytes: the literal's own NUL is left off, as a NUL in the message ends a path.
constexpr qsizetype HeaderSize = sizeof Header - 1;
constexpr char RefusedPrefix[] = "refused: ";

} // namespace

QByteArray EncodeHandOver(const QStringList& paths)
{
    QByteArray out(Header, HeaderSize);
    for (const QString& path : paths) {
        // Written out, an empty path would be a lone NUL and end the list early.
        if (path.isEmpty())
            continue;
        out += path.toUtf8();
        out += '\0';
    }
    out += '\0';
    return out;
}

void THandOverParser::EndPath()
{
    if (path_.isEmpty()) {
        state_ = Done;
    } else if (path_[0] != '/') {
        state_ = Wrong;
    } else {
        paths_.append(QString::fromUtf8(path_));
        path_.clear();
    }
}

THandOverParser::TState THandOverParser::Feed(const char* data, qsizetype size)
{
    if (state_ == TooBig || state_ == Wrong || size <= 0)
        return state_;
    if (state_ == Done) {
        state_ = Wrong; // nothing may follow the end of the list
        return state_;
    }
    // Subtracting keeps the test free of overflow. A chunk that does not fit is refused whole and
    // not counted in taken_.
    if (size > maxBytes_ - taken_) {
        state_ = TooBig;
        path_.clear();
        return state_;
    }
    taken_ += size;
    qsizetype i = 0;
    while (i < size && headerSeen_ < HeaderSize) {
        ++examined_;
        if (data[i++] != Header[headerSeen_++]) {
            state_ = Wrong;
            return state_;
        }
    }
    while (i < size) {
        const char* from = data + i;
        const void* nul = std::memchr(from, '\0', size_t(size - i));
        const qsizetype n = nul ? static_cast<const char*>(nul) - from : size - i;
        // With no NUL in sight the piece waits here for the next call: "/a" and then "/b" with its
        // NUL give the one path "/a/b".
        path_.append(from, n);
        examined_ += n;
        i += n;
        if (!nul)
            break;
        ++examined_;
        ++i;
        EndPath();
        if (state_ == Wrong)
            return state_;
        if (state_ == Done) {
            if (i < size)
                state_ = Wrong;
            return state_;
        }
    }
    return state_;
}

QByteArray TakenAnswer() { return QByteArrayLiteral("taken\n"); }

QByteArray BusyAnswer() { return QByteArrayLiteral("busy\n"); }

QByteArray RefusedAnswer(const QString& why) { return RefusedPrefix + why.toUtf8() + '\n'; }

THandOverAnswer ParseHandOverAnswer(const QByteArray& line)
{
    if (line == TakenAnswer())
        return {THandOverAnswer::Taken, {}};
    if (line == BusyAnswer())
        return {THandOverAnswer::Busy, {}};
    // A second line break makes the answer Wrong. From "refused: full\n" the 9-byte prefix and the
    // final break are cut, leaving "full".
    if (line.startsWith(RefusedPrefix) && line.endsWith('\n') && line.count('\n') == 1)
        return {THandOverAnswer::Refused,
                QString::fromUtf8(line.mid(qsizetype(std::strlen(RefusedPrefix))).chopped(1))};
    return {};
}

} // namespace vz
