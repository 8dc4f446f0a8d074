/*
 * Holds one process-wide picture directory, built at its first use, behind two accessors.
 */
#include "Editorsettings.h"

namespace vz {

namespace {
QString& PixDirValue()
{
    static QString dir = QStringLiteral("c:\\steel2\\pic");
    return dir;
}
} // namespace

QString PixDir() { return PixDirValue(); }
void SetPixDir(const QString& dir) { PixDirValue() = dir; }

} // namespace vz
