#pragma once
// Unit class pick list: "Selecting Unit Class", classes 00..59, result 1000 + class.
#include "Picklist.h"

namespace vz {

class TClassLstDlg : public TPickListDlg {
    Q_OBJECT
public:
    explicit TClassLstDlg(QWidget* parent = nullptr);
};

// The one instance for the whole run.
TClassLstDlg& ClassLstDlg();

} // namespace vz
