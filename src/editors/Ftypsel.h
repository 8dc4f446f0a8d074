#pragma once
// Formation type pick list: "Select Formation Type", types 1, 2, 4, 5 with
// the results 1001, 1002, 1004, 1005. SelValue holds the row index.
#include "Picklist.h"

namespace vz {

class TSelFormTypedlg : public TPickListDlg {
    Q_OBJECT
public:
    explicit TSelFormTypedlg(QWidget* parent = nullptr);
};

// The one instance for the whole run.
TSelFormTypedlg& SelFormTypedlg();

} // namespace vz
