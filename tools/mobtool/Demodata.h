#pragma once
// A small made-up order of battle to try the editor with: mobs 0, 11 and 12, each
// with a few dozen weapons, units and formations (platoons inside companies, one
// headquarters over the 40-unit limit, aircraft and helicopters), and the unit
// pictures drawn by the program. Deterministic: the same every run.
#include "Mobcodec.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

namespace vz::mobtool {

// The mob numbers WriteDemo writes.
inline constexpr int DemoMobs[] = {0, 11, 12};

// The demo mob of nation number (one of DemoMobs; any other number gets the
// pattern of the first).
std::unique_ptr<TMobData> MakeDemoMob(int number);

// The 160 x 80 picture of a unit, drawn from its class, picture number and nation.
QImage DrawUnitPicture(const TUnitRec& unit);

// "pm" + five digits + ".bmp".
QString PictureFileName(int picture);

struct TDemoResult {
    bool Ok = true;
    QStringList Written; // every file written, in order
    QString Error; // path and reason of the first failure
};

// Writes the demo mobs into dir and their unit pictures into dir/pic (made when
// missing). Stops at the first failure.
TDemoResult WriteDemo(const QString& dir);

} // namespace vz::mobtool
