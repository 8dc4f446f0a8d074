#pragma once
// Weapon class pick list: "Select Weapon Class", classes 01..18. The result is
// 1000 + row index and the first row is class 1, so the caller takes r - 999.
#include "Picklist.h"

namespace vz {

class TWpnClassListDlg : public TPickListDlg {
    Q_OBJECT
public:
    explicit TWpnClassListDlg(QWidget* parent = nullptr);
};

// The one instance for the whole run.
TWpnClassListDlg& WpnClassListDlg();

} // namespace vz
