#pragma once
// Unit pick list: "Select A Unit", "000 - NO UNIT" and units 1..249 of a mob,
// result 1000 + unit. The formation editor keeps one for its lifetime.
#include "Mobrecords.h"
#include "Picklist.h"

namespace vz {

class TUnitSeldlg : public TPickListDlg {
    Q_OBJECT
public:
    explicit TUnitSeldlg(QWidget* parent = nullptr);

    // Fills the rows from the units of doc (replacing any rows) and selects the first.
    void FillUnitList(const TMobData& doc);
    // Renews the row texts from doc, keeping the selected row: call before each
    // showing when the mob's units may have changed since the fill.
    void RefreshUnitList(const TMobData& doc);
};

} // namespace vz
