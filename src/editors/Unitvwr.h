#pragma once
// The unit editor: one unit record of an open mob at a time, on the editor frame.
#include "Editorframe.h"
#include "Pastebuf.h"
#include "Unitfields.h"

#include <QPixmap>
#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace vz {
class TValueLabel;
}

namespace vz {

class TUnitViewerDlg : public TEditorFrame {
    Q_OBJECT
public:
    explicit TUnitViewerDlg(QWidget* parent = nullptr);

    // The controls that are not edit fields (those are Field(name)).
    TNameField* UnitName = nullptr;
    QLabel* UnitNumber = nullptr;
    QLabel* UnitTypeStr = nullptr;
    QLabel* NationStr = nullptr;
    QLabel* MoveClassStr = nullptr;
    std::array<QLabel*, 4> WpnStr {}; // Wpn1Str..Wpn4Str
    QLabel* AirText = nullptr;
    QLabel* AirText2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* DefaultImg = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;

    static constexpr int HelpContext = 3100;

    // Picture number n: the field shows five digits, Image1 the file
    // PixDir/pmNNNNN.bmp, or the default picture when it is missing or unreadable.
    void ShowPicture(unsigned n);
    // Name of weapon n of this mob for n in 1..249, else empty.
    QString WeaponNameOf(unsigned n) const;

    // The default unit picture, 160 by 80, drawn by the program.
    static QPixmap DefaultPicture();
    static QPixmap DrawDefaultPicture();

    // Pick buttons.
    void OnClick(); // unit class
    void NationListBtnClick();
    void MoveClassBtnClick();
    void WpnSelectBtnClick(int slot);

    const TUnitPaste& Xfer() const { return xfer_; }
    // The numeric field of that objectName.
    TMaskField* Field(const QString& name) const;

protected:
    QString CaptionPrefix() const override { return QStringLiteral("Units: "); }
    void ShowFields() override;
    void CommitFields() override;
    void GatherFields() override;
    void ClearFields() override;
    void ShowXfer() override;
    TUsesKind UsesKind() const override { return TUsesKind::FormationsOfUnit; }
    bool RunPaster(int op) override;

private:
    void BuildWindow();
    QLayout* MakeHeaderRow();
    QLayout* MakeNationRow();
    QLayout* MakeGeneralRow();
    QWidget* MakeWeaponsBox();
    QWidget* MakeProtectionBox();
    TMaskField* MakeField(const char* name);
    void ShowUnit(const TUnitRec& rec);
    TUnitRec FieldsToRecord() const;
    void ShowClass(unsigned classId);
    void FieldExit(const TUnitFieldDef& def, TMaskField* field);
    void UnitNameExit();

    TUnitPaste xfer_;
    // In the order of UnitFieldDefs().
    std::vector<TMaskField*> fields_;
};

} // namespace vz
