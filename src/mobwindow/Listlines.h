#pragma once
// The list lines of the mob window and of the save-as dialog, and the program-wide
// notice that a save-as wrote a mob file (widget-free).
#include "Mobname.h"

#include <QObject>
#include <QString>

namespace vz {

// "007 - " followed by the record's name (also when it is empty).
QString RecordLine(int number, const TMobName& name);

// "MOB07 - United Kingdom" when a file of that number exists, else the same in
// angle brackets: "<MOB07 - United Kingdom>".
QString TargetLine(int number, bool exists);

// Tells that a save-as wrote a mob file; the main window lists its directory again
// at its next activation.
class TMobListNews : public QObject {
    Q_OBJECT
signals:
    void MobFileWritten(const QString& dir, int number);
};

// The one notice of the program.
TMobListNews& MobListNews();

} // namespace vz
