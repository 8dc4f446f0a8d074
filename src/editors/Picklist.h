#pragma once
// The common frame of the pick-list dialogs: ListBox1, OKBtn (default button),
// CancelBtn (Esc), HelpBtn and SelValue.
//
// exec() returns the result of the selected row (1000 + value) on OK or a double
// click, QDialog::Rejected (0) on Cancel, Esc or the close box. The list always
// keeps one selected row once it has rows; the dialog keeps that row between uses
// because nothing refills it.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

class QListWidget;
class QPushButton;

namespace vz {

// The nine pick lists; their looks (name, caption, help topic, size, rows and
// results) are one table in Picklist.cpp.
enum class TPickKind {
    UnitClass,
    Nation,
    MoveClass,
    WeaponClass,
    Weapon,
    Unit,
    Formation,
    FormationType,
    FormationPage,
};

struct TPickLook;

class TPickListDlg : public QDialog {
    Q_OBJECT
public:
    QListWidget* ListBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The value prepared for the selected row (see ValueForRow).
    int16_t SelValue = 0;

    // The selected row, -1 when none.
    int SelectedRow() const;
    // Selects a row (tests, callers that want a starting row).
    void SelectRow(int row);
    int RowCount() const;
    QString RowText(int row) const;
    int HelpTopic() const;

    // Checks window resources, centres the dialog when it opens centred, then runs it.
    int exec() override;

    void ListBox1Click();
    void ListBox1DblClick();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void FormResize();

protected:
    // Made as its kind looks; a list of fixed rows is filled at once.
    TPickListDlg(TPickKind kind, QWidget* parent);

    // Replaces all rows, then SelValue := 0 and the first row is selected.
    void SetRows(const QStringList& rows);
    // Changes the row texts in place, keeping the selected row (same row count);
    // otherwise the same as SetRows.
    void UpdateRows(const QStringList& rows);

    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The modal result of a row; below 1000 means no choice.
    int ResultForRow(int row) const;
    // What a click keeps in SelValue: the result, or the row index for the
    // formation, type and page lists.
    int ValueForRow(int row) const;

    void MakeList(const QString& caption);
    QWidget* MakeButtonPanel();
    void ConnectControls();
    void SetSize();
    void UpdateGrid();
    void FitWholeRows();
    void FitLongestRow();
    QWidget* listArea_ = nullptr; // one-column lists: the list sits in it, whole rows high
    const TPickLook& look_;
};

} // namespace vz
