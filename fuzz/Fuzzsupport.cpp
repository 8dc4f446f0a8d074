// Helpers shared by the fuzz targets (both builds).
#include "Fuzzsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace vzfuzz {

void Fail(const char* file, int line, const char* what)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

const QString& ScratchDir()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/vizuzor-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/vizuzor-fuzz-XXXXXX"));
    // An invalid directory leaves the path empty, so the run stops here at the first call.
    static const QString path = dir.isValid() ? dir.path() : QString();
    if (path.isEmpty())
        Fail(__FILE__, __LINE__, "no scratch directory");
    return path;
}

QByteArray TByteReader::Bytes(size_t n)
{
    // The inner min keeps the unsigned subtraction from wrapping if pos_ were past size_. With
    // size_ 10, pos_ 8 and n 5, take is 2 and pos_ ends at 10.
    const size_t take = std::min(n, size_ - std::min(pos_, size_));
    QByteArray out(reinterpret_cast<const char*>(data_ + pos_), qsizetype(take));
    pos_ += take;
    return out;
}

// size_ is never less than what is left, and Bytes cuts it down.
QByteArray TByteReader::Rest() { return Bytes(size_); }

} // namespace vzfuzz
