#pragma once
// Nation pick list: "Selecting Nationality", nations 00..50, result 1000 + nation.
#include "Picklist.h"

namespace vz {

class TSelNationDlg : public TPickListDlg {
    Q_OBJECT
public:
    explicit TSelNationDlg(QWidget* parent = nullptr);
};

// The one instance for the whole run.
TSelNationDlg& SelNationDlg();

} // namespace vz
