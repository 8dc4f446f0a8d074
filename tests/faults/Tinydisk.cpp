/*
 * Mounts a size-limited tmpfs on construction, keeping the system's error text if that fails, and
 * detaches it on destruction only if the mount succeeded.
 */
#include "Tinydisk.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace vztest {

TinyDisk::TinyDisk(const QString& where, int kilobytes) : path_(where)
{
    QDir().mkpath(path_);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0)
        mounted_ = true;
    else
        why_ = QString::fromLocal8Bit(std::strerror(errno));
}

TinyDisk::~TinyDisk()
{
    if (mounted_)
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

void TinyDisk::Fill(const QString& name, int leaveKb) const
{
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(path_).constData(), &st) != 0)
        return;
    // With 64 KB free and leaveKb 4, left is 61440, written as 60 blocks; zero or less leaves an
    // empty file.
    long long left = (long long)st.f_bavail * (long long)st.f_frsize - leaveKb * 1024LL;
    QFile f(QDir(path_).filePath(name));
    // Unbuffered, so a full disk shows in the write that hits it and ends the loop.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(1024, 'F');
    for (; left > 0; left -= block.size())
        if (f.write(block.constData(), std::min<long long>(left, block.size())) <= 0)
            break;
}

} // namespace vztest
