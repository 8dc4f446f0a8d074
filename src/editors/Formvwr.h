#pragma once
// The formation editor: one formation record of an open mob at a time, formations
// 1..199, with its ten slot rows, the unit count and the purchase-screen preview.
//
// Built on the editor frame. Where it departs from it: the record is shown again
// after Commit without moving the focus; the name field has no exit rule; the year
// boxes are raised to 50 on exit; the slot boxes are capped at 249 (slot 1) and
// 1199 (slots 2..10) on exit and when gathered for Cut and Copy, but Commit stores
// them as they stand. The editor keeps its own unit pick list (UnitPicker), made at
// the first pick and renewed from the document before each showing; the formation
// pick list is made per pick.
// What the slot rows show is decided in Formslots.
#include "Editorframe.h"
#include "Formslots.h"
#include "Pastebuf.h"

#include <QPixmap>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QStringListModel;
class QTableView;

namespace vz {

class TPickListDlg;
class TUnitSeldlg;

constexpr int FormationHelpTopic = 3000;

// The formation editor's header boxes (FormCountry..FormType), in the order they are made.
const std::vector<TEditorRow<TFormationRec>>& FormHeaderRows();

// The slot lamps, drawn by the program: 16 by 16, lit for a sub-formation.
QPixmap LampPixmap(bool lit);

class TFormViewDlg : public TEditorFrame {
    Q_OBJECT
public:
    explicit TFormViewDlg(QWidget* parent = nullptr);

    void InitViewer(TMobDocument& doc, const QString& caption, bool readOnly, QWidget* ownerWnd, bool hintsOn) override;

    // Transfer record for Cut, Copy and Paste; all zero when the editor is made.
    TFormationPaste Xfer;
    // The editor's own unit list, made and filled by InitViewer.
    TUnitSeldlg* UnitPicker = nullptr;

    QLabel* FNoStr = nullptr;
    TNameField* FormName = nullptr;
    TMaskField* FormCountry = nullptr;
    TMaskField* FormAvail = nullptr;
    TMaskField* FormAvailUntil = nullptr;
    TMaskField* FormCategory = nullptr;
    TMaskField* FormType = nullptr;
    QPushButton* CountryListBtn = nullptr;
    QPushButton* SelPageBtn = nullptr;
    QPushButton* SelTypebtn = nullptr;
    QLabel* CountryStr = nullptr;
    QLabel* CategoryStr = nullptr;
    QLabel* TypeStr = nullptr;

    QLabel* OnImage = nullptr; // invisible, holds the lit lamp
    QLabel* OffImage = nullptr; // invisible, holds the unlit lamp
    QLabel* UnitCountStr = nullptr;
    QLabel* UcountErrorStr = nullptr;
    QTableView* FormationDisplaygrid = nullptr;

    // Slot row controls, slot i = 1..10 (no formation button or picture on slot 1).
    TMaskField* SlotBox(int i) const { return slotBox_[size_t(i - 1)]; }
    QPushButton* UnitSelBtn(int i) const { return unitBtn_[size_t(i - 1)]; }
    QPushButton* FormSelBtn(int i) const { return formBtn_[size_t(i - 1)]; }
    QLabel* SlotStr(int i) const { return slotStr_[size_t(i - 1)]; }
    QLabel* SlotImg(int i) const { return slotImg_[size_t(i - 1)]; }
    QLabel* SlotTime(int i) const { return slotTime_[size_t(i - 1)]; }
    // Whether slot i's picture shows the lit lamp.
    bool SlotLampLit(int i) const;

    // Name label and picture of slot i from value v; the box is not touched.
    void ShowSlot(int i, unsigned v);
    // Time labels, unit count, error label and preview from the ten boxes.
    void RefreshSlotSummary();
    void FillDisplayGrid();
    void ShowPreview(const QStringList& lines);

    void FormShow() { OnShow(); }
    void RestorebtnClick() { RestoreBtnClick(); }
    void FormCountryExit();
    void FormAvailExit();
    void FormAvailUntilExit();
    void FormCategoryExit();
    void FormTypeExit();
    void CountryListBtnClick();
    void SelPageBtnClick();
    void SelTypebtnClick();

    // Slot handlers: box exit, unit button (slots 1..10), formation button (2..10).
    void SlotExit(int i);
    void SlotUnitSelBtnClick(int i);
    void SlotFormSelBtnClick(int i);
    void Slot1Exit() { SlotExit(1); }
    void Slot2Exit() { SlotExit(2); }
    void Slot3Exit() { SlotExit(3); }
    void Slot4Exit() { SlotExit(4); }
    void Slot5Exit() { SlotExit(5); }
    void Slot6Exit() { SlotExit(6); }
    void Slot7Exit() { SlotExit(7); }
    void Slot8Exit() { SlotExit(8); }
    void Slot9Exit() { SlotExit(9); }
    void Slot10Exit() { SlotExit(10); }
    void Slot1UnitSelBtnClick() { SlotUnitSelBtnClick(1); }
    void Slot2UnitSelBtnClick() { SlotUnitSelBtnClick(2); }
    void Slot3UnitselBtnClick() { SlotUnitSelBtnClick(3); }
    void Slot4UnitSelBtnClick() { SlotUnitSelBtnClick(4); }
    void Slot5UnitSelbtnClick() { SlotUnitSelBtnClick(5); }
    void Slot6UnitSelBtnClick() { SlotUnitSelBtnClick(6); }
    void Slot7UnitSelBtnClick() { SlotUnitSelBtnClick(7); }
    void Slot8UnitSelBtnClick() { SlotUnitSelBtnClick(8); }
    void Slot9UnitSelBtnClick() { SlotUnitSelBtnClick(9); }
    void Slot10UnitSelBtnClick() { SlotUnitSelBtnClick(10); }
    void Slot2FormSelBtnClick() { SlotFormSelBtnClick(2); }
    void Slot3formselbtnClick() { SlotFormSelBtnClick(3); }
    void Slot4formselBtnClick() { SlotFormSelBtnClick(4); }
    void Slot5FormSelbtnClick() { SlotFormSelBtnClick(5); }
    void Slot6FormselbtnClick() { SlotFormSelBtnClick(6); }
    void Slot7FormselbtnClick() { SlotFormSelBtnClick(7); }
    void Slot8FormSelBtnClick() { SlotFormSelBtnClick(8); }
    void Slot9FormSelBtnClick() { SlotFormSelBtnClick(9); }
    void Slot10FormselBtnClick() { SlotFormSelBtnClick(10); }

protected:
    QString CaptionPrefix() const override { return QStringLiteral("Formations: "); }
    void ShowFields() override;
    void CommitFields() override;
    void GatherFields() override;
    void ClearFields() override;
    void ShowXfer() override;
    TUsesKind UsesKind() const override { return TUsesKind::FormationsOfFormation; }
    bool RunPaster(int op) override;
    void AfterCommit() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringListModel* preview_ = nullptr; // the preview grid's 100 lines
    void ShowFormation(const TFormationRec& rec);
    TSlotValues SlotBoxValues() const;
    void SetLamp(int i, bool lit);
    void MakeUnitPicker();
    void HeaderExit(TMaskField* box);
    void YearExit(TMaskField* box);
    void PickHeader(const std::function<TPickListDlg&()>& dialog, TMaskField* box, QLabel* label, QString (*name)(int));
    void MakeHeaderControls();
    void MakeLamps();
    void MakeSlotRows();
    void MakeUnitCount();
    void MakePreviewGrid();
    void BuildLayout();

    std::array<TMaskField*, 5> headerFields_ {}; // FormCountry..FormType, as the header rows
    std::array<TMaskField*, FormationSlotCount> slotBox_ {};
    std::array<QPushButton*, FormationSlotCount> unitBtn_ {};
    std::array<QPushButton*, FormationSlotCount> formBtn_ {};
    std::array<QLabel*, FormationSlotCount> slotStr_ {};
    std::array<QLabel*, FormationSlotCount> slotImg_ {};
    std::array<QLabel*, FormationSlotCount> slotTime_ {};
    std::array<bool, FormationSlotCount> lampLit_ {};
    QPixmap onPixmap_;
    QPixmap offPixmap_;
};

} // namespace vz
