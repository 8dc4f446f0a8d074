#pragma once
// Buy-screen page pick list: "Select Purchase Screen Page", pages 0..4 and 10
// with the results 1000..1004 and 1010. SelValue holds the row index.
#include "Picklist.h"

namespace vz {

class TSelFormPageDlg : public TPickListDlg {
    Q_OBJECT
public:
    explicit TSelFormPageDlg(QWidget* parent = nullptr);
};

// The one instance for the whole run.
TSelFormPageDlg& SelFormPageDlg();

} // namespace vz
