#pragma once
// Move class pick list: "Selecting Move Class", classes 0..4, result 1000 + class.
#include "Picklist.h"

namespace vz {

class TMCSelDlg : public TPickListDlg {
    Q_OBJECT
public:
    explicit TMCSelDlg(QWidget* parent = nullptr);
};

// The one instance for the whole run.
TMCSelDlg& MCSelDlg();

} // namespace vz
