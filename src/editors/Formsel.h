#pragma once
// Formation pick list: "Select a Formation", "000 - NO FORMATION" and the platoons and
// naval formations of a mob (FormType 1 or 4), in record order. The result is 1000 +
// the number in the chosen row's first three characters. SelValue holds the row index.
#include "Mobrecords.h"
#include "Picklist.h"

namespace vz {

class TFormSelDlg : public TPickListDlg {
    Q_OBJECT
public:
    explicit TFormSelDlg(QWidget* parent = nullptr);

    // Fills the rows from the formations of doc (replacing any rows) and selects the first.
    void FillFormationList(const TMobData& doc);
};

} // namespace vz
