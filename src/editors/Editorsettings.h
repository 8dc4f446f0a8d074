#pragma once
// Program-wide settings the editors read. Start-up sets them from the settings file.
#include <QString>

namespace vz {

// The unit picture directory; "c:\steel2\pic" until start-up sets it.
QString PixDir();
void SetPixDir(const QString& dir);

} // namespace vz
