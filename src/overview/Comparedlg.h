#pragma once
// The Compare window: 2 to 8 records of one kind side by side, one column per record
// and one row per field; rows whose values differ are bold and marked, and a screen
// reader hears "differs". It follows the folder index.
#include "Nationsmodel.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace vz {

constexpr int CompareHelpTopic = 4010;

class TCompareDlg : public QWidget {
    Q_OBJECT
public:
    TCompareDlg(const TFolderIndex& index, TRecordKind kind, std::vector<TRecordKey> keys, QWidget* parent = nullptr);

    TCompareModel* Model() const { return model_; }
    void HelpBtnClick();

    QTableView* Table = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

private:
    TCompareModel* model_ = nullptr;
};

} // namespace vz
