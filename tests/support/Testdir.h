#pragma once
// A temporary directory for one test, removed with the object.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vztest {

class TestDir {
public:
    TestDir();
    QString Path() const; // absolute, native separators, no trailing separator
    QString File(const QString& name) const; // Path() joined with name
    void Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const; // empty when missing
private:
    QTemporaryDir dir_;
};

} // namespace vztest
