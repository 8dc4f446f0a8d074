/*
 * Gives a test its own temporary directory and throws when the directory or a file cannot be made,
 * so a broken setup stops the test at once, while a failed read gives empty bytes.
 */
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace vztest {

TestDir::TestDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary directory");
}

QString TestDir::Path() const { return QDir::toNativeSeparators(dir_.path()); }

QString TestDir::File(const QString& name) const { return Path() + QDir::separator() + name; }

void TestDir::Write(const QString& name, const QByteArray& bytes) const
{
    QFile f(File(name));
    // A short write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray TestDir::Read(const QString& name) const
{
    QFile f(File(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace vztest
