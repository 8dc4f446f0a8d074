#include "Mobscan.h"

#include "Mobpaths.h"

#include <QFile>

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

// What counts as a mob file among the entries whose names match: anything but a
// folder, links followed; a link to nowhere counts too, so opening it fails and says
// why. type is the entry's type from the folder read, DT_UNKNOWN when not known; name
// is taken from dirFd (AT_FDCWD for a full path).
bool CountsAsMobFile(int dirFd, const char* name, unsigned char type)
{
    if (type == DT_DIR)
        return false;
    if (type != DT_LNK && type != DT_UNKNOWN)
        return true;
    struct stat st {};
    if (fstatat(dirFd, name, &st, 0) == 0)
        return !S_ISDIR(st.st_mode);
    return fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool AnyEntry(int dirFd, const char* name, unsigned char type)
{
    if (type != DT_UNKNOWN)
        return true;
    struct stat st {};
    return fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

using TEntryRule = bool (*)(int dirFd, const char* name, unsigned char type);

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b))
            return false;
    return *a == *b;
}

bool IsMobNumber(int number) { return number >= 0 && number <= MaxMobNumber; }

// The mob number an entry's name names ("mob05", "MOB05"), or -1.
int MobNumberOfName(const char* name)
{
    if (AsciiLower(name[0]) != 'm' || AsciiLower(name[1]) != 'o' || AsciiLower(name[2]) != 'b')
        return -1;
    const char d1 = name[3], d2 = d1 ? name[4] : '\0';
    if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9' || name[5] != '\0')
        return -1;
    const int n = (d1 - '0') * 10 + (d2 - '0');
    return IsMobNumber(n) ? n : -1;
}

// The path of name in dir when that entry passes rule; else of the first entry of dir
// (in byte order of the names) that equals name without regard to ASCII case and
// passes rule; else empty.
QString FindEntry(const QString& dir, const QString& name, TEntryRule rule)
{
    const QString exact = JoinPath(dir, name);
    if (rule(AT_FDCWD, QFile::encodeName(exact).constData(), DT_UNKNOWN))
        return exact;
    const QByteArray wanted = QFile::encodeName(name);
    TDirReader reader(dir);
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
// ten thousand entries) the 51 names are looked up, not read: a read walks every
// entry (about 30 ms for 100,000), a look-up is a hashed search, and a name in any
// ASCII letter case is one of the eight spellings of "mob".
constexpr off_t LookUpFromSize = 256 * 1024;

bool IsLargeFolder(int dirFd)
{
    struct stat st {};
    return fstat(dirFd, &st) == 0 && st.st_size >= LookUpFromSize;
}

TMobPresence LookUpMobNames(int dirFd)
{
    TMobPresence found {};
    for (int n = 0; n <= MaxMobNumber; ++n)
        for (int spelling = 0; spelling < 8 && !found[size_t(n)]; ++spelling) {
            const char name[] = {spelling & 1 ? 'M' : 'm', spelling & 2 ? 'O' : 'o', spelling & 4 ? 'B' : 'b',
                                 char('0' + n / 10),       char('0' + n % 10),       '\0'};
            found[size_t(n)] = CountsAsMobFile(dirFd, name, DT_UNKNOWN);
        }
    return found;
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
    if (IsLargeFolder(reader.Fd()))
        return LookUpMobNames(reader.Fd());
    while (const dirent* e = reader.Next()) {
        const int n = MobNumberOfName(e->d_name);
        if (n >= 0 && !found[size_t(n)] && CountsAsMobFile(reader.Fd(), e->d_name, e->d_type))
            found[size_t(n)] = true;
    }
    return found;
}

bool MobFileExists(const QString& dir, int number)
{
    if (!IsMobNumber(number) || dir.isEmpty())
        return false;
    // The two usual spellings without reading the folder, any other through one read.
    if (CountsAsMobFile(AT_FDCWD, QFile::encodeName(JoinPath(dir, MobShortName(number))).constData(), DT_UNKNOWN))
        return true;
    return !FindEntry(dir, MobFileName(number), CountsAsMobFile).isEmpty();
}

QString FindFileNoCase(const QString& dir, const QString& name) { return FindEntry(dir, name, AnyEntry); }

QString MobFilePath(const QString& dir, int number)
{
    const QString name = MobFileName(number);
    const QString found = FindEntry(dir, name, CountsAsMobFile);
    return found.isEmpty() ? JoinPath(dir, name) : found;
}

} // namespace vz
