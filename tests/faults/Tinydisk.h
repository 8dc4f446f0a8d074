#pragma once
// A tiny file system for full-disk tests: a tmpfs of a few kilobytes mounted on a
// fresh directory, unmounted with the object. Mounting needs root and a machine that
// allows it; where it does not, Mounted() is false and the test skips.
#include <QString>

namespace vztest {

class TinyDisk {
public:
    TinyDisk(const QString& where, int kilobytes);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const QString& Path() const { return path_; }
    const QString& Why() const { return why_; } // why mounting failed
    // Writes a file named name that takes the space left but leaveKb kilobytes
    // (all of it when leaveKb is 0).
    void Fill(const QString& name, int leaveKb = 0) const;

private:
    QString path_;
    QString why_;
    bool mounted_ = false;
};

} // namespace vztest
