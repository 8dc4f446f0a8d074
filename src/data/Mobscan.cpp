#include "Mobscan.h"

#include "Filekind.h"

#include "Mobpaths.h"

#include <QFile>

#include <array>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace vz {

namespace {

// One folder open for reading its names; closed when it goes.
class TDirReader {
public:
    explicit TDirReader(const QString& dir)
        : dir_(opendir(QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir)))
    {}
    ~TDirReader()
    {
        if (dir_)
            closedir(dir_);
    }
    TDirReader(const TDirReader&) = delete;
    TDirReader& operator=(const TDirReader&) = delete;

    bool IsOpen() const { return dir_ != nullptr; }
    int Fd() const { return dirfd(dir_); }
    const dirent* Next() { return dir_ ? readdir(dir_) : nullptr; }

private:
    DIR* dir_;
};

// What counts as a mob file among the entries whose names match: a regular file or a
// link to one (the one rule of Filekind). type is the entry's type from the folder
// read, DT_UNKNOWN when not known; name is taken from dirFd (AT_FDCWD for a full path).
bool CountsAsMobFile(int dirFd, const char* name, unsigned char type)
{
    return IsRegularKind(FileKindAt(dirFd, name, type));
}

bool AnyEntry(int dirFd, const char* name, unsigned char type)
{
    if (type != DT_UNKNOWN)
        return true;
    struct stat st {};
    return fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

using TEntryRule = bool (*)(int dirFd, const char* name, unsigned char type);

bool CountsAtPath(const QString& path, TEntryRule rule)
{
    return rule(AT_FDCWD, QFile::encodeName(path).constData(), DT_UNKNOWN);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b))
            return false;
    return *a == *b;
}

bool IsMobNumber(int number) { return number >= 0 && number <= MaxMobNumber; }

// The first entry of the folder (in byte order of the names) that equals name without
// regard to ASCII case and passes rule; empty when none.
QString FirstMatch(TDirReader& reader, const QString& dir, const QString& name, TEntryRule rule)
{
    const QByteArray wanted = QFile::encodeName(name);
    QByteArray best;
    while (const dirent* e = reader.Next()) {
        if (!SameNoCase(e->d_name, wanted.constData()) ||
            (!best.isEmpty() && std::strcmp(e->d_name, best.constData()) >= 0))
            continue;
        if (rule(reader.Fd(), e->d_name, e->d_type))
            best = e->d_name;
    }
    return best.isEmpty() ? QString() : JoinPath(dir, QFile::decodeName(best));
}

// From this size of a folder (its entries' bytes as the file system reports it, some
// ten thousand entries) mob names are looked up, not read: a read walks every entry
// (about 30 ms for 100,000), a look-up is a hashed search, and a name in any ASCII
// letter case is one of the eight spellings of "mob".
constexpr off_t LookUpFromSize = 256 * 1024;

bool IsLargeFolder(int dirFd)
{
    struct stat st {};
    return fstat(dirFd, &st) == 0 && st.st_size >= LookUpFromSize;
}

// The spelling-th (0..7) spelling of mob number's name, in byte order (MOB05 first,
// mob05 last).
std::array<char, 6> MobSpelling(int number, int spelling)
{
    return {spelling & 4 ? 'm' : 'M', spelling & 2 ? 'o' : 'O', spelling & 1 ? 'b' : 'B',
            char('0' + number / 10),  char('0' + number % 10),  '\0'};
}

// The first spelling of mob number's name, in byte order, that counts as a mob file
// in the folder; -1 when none does.
int FirstMobSpelling(int dirFd, int number)
{
    for (int spelling = 0; spelling < 8; ++spelling)
        if (CountsAsMobFile(dirFd, MobSpelling(number, spelling).data(), DT_UNKNOWN))
            return spelling;
    return -1;
}

// The path of mob number's file in dir: the lower-case name when it counts as a mob
// file, else the first other spelling in byte order; empty when there is none.
QString FindMobFile(const QString& dir, int number)
{
    const QString name = MobFileName(number);
    const QString exact = JoinPath(dir, name);
    if (CountsAtPath(exact, CountsAsMobFile))
        return exact;
    TDirReader reader(dir);
    if (!reader.IsOpen())
        return {};
    if (!IsLargeFolder(reader.Fd()))
        return FirstMatch(reader, dir, name, CountsAsMobFile);
    const int spelling = FirstMobSpelling(reader.Fd(), number);
    return spelling < 0 ? QString() : JoinPath(dir, QString::fromLatin1(MobSpelling(number, spelling).data()));
}

} // namespace

TMobPresence ScanMobFiles(const QString& dir)
{
    TMobPresence found {};
    if (dir.isEmpty())
        return found;
    TDirReader reader(dir);
    if (!reader.IsOpen())
        return found;
    if (IsLargeFolder(reader.Fd())) {
        for (int n = 0; n <= MaxMobNumber; ++n)
            found[size_t(n)] = FirstMobSpelling(reader.Fd(), n) >= 0;
        return found;
    }
    while (const dirent* e = reader.Next()) {
        const int n = MobNumberOfName(QByteArrayView(e->d_name));
        if (n >= 0 && !found[size_t(n)] && CountsAsMobFile(reader.Fd(), e->d_name, e->d_type))
            found[size_t(n)] = true;
    }
    return found;
}

TMobEntries ScanMobEntries(const QString& dir)
{
    TMobEntries found {};
    if (dir.isEmpty())
        return found;
    TDirReader reader(dir);
    if (!reader.IsOpen())
        return found;
    std::array<QByteArray, MaxMobNumber + 1> names; // the entry names taken
    // A mob file wins over a look-alike; among equals the lower-case name, then the
    // first in byte order (the rule of MobFilePath).
    auto take = [&](int n, const char* name, TFileKind kind) {
        TMobEntry& e = found[size_t(n)];
        QByteArray& had = names[size_t(n)];
        bool better = e.Kind == TFileKind::Missing;
        if (!better && IsRegularKind(kind) != IsRegularKind(e.Kind)) {
            better = IsRegularKind(kind);
        } else if (!better) {
            const QByteArray lower = QFile::encodeName(MobFileName(n));
            better = had != lower && (lower == name || std::strcmp(name, had.constData()) < 0);
        }
        if (better) {
            had = name;
            e = {JoinPath(dir, QFile::decodeName(had)), kind};
        }
    };
    if (IsLargeFolder(reader.Fd())) {
        for (int n = 0; n <= MaxMobNumber; ++n)
            for (int spelling = 0; spelling < 8; ++spelling) {
                const auto name = MobSpelling(n, spelling);
                const TFileKind kind = FileKindAt(reader.Fd(), name.data(), DT_UNKNOWN);
                if (kind != TFileKind::Missing)
                    take(n, name.data(), kind);
            }
        return found;
    }
    while (const dirent* e = reader.Next()) {
        const int n = MobNumberOfName(QByteArrayView(e->d_name));
        if (n >= 0)
            take(n, e->d_name, FileKindAt(reader.Fd(), e->d_name, e->d_type));
    }
    return found;
}

bool MobFileExists(const QString& dir, int number)
{
    return IsMobNumber(number) && !dir.isEmpty() && !FindMobFile(dir, number).isEmpty();
}

QString FindFileNoCase(const QString& dir, const QString& name)
{
    const QString exact = JoinPath(dir, name);
    if (CountsAtPath(exact, AnyEntry))
        return exact;
    TDirReader reader(dir);
    return FirstMatch(reader, dir, name, AnyEntry);
}

QString MobFilePath(const QString& dir, int number)
{
    const QString found = FindMobFile(dir, number);
    return found.isEmpty() ? JoinPath(dir, MobFileName(number)) : found;
}

} // namespace vz
