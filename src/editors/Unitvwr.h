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
    // A label showing a value of field (its label relation); a screen reader hears its text.
    TValueLabel* MakeValueLabel(const char* name, QWidget* field);
    QPushButton* MakePickButton(const char* name, const QString& hint, const QString& accessible);
    void ShowUnit(const TUnitRec& rec);
    TUnitRec FieldsToRecord() const;
    void ShowClass(unsigned classId);
    void FieldExit(const TUnitFieldDef& def, TMaskField* field);
    void UnitNameExit();

    TUnitPaste xfer_;
    TNameField* unitName_ = nullptr;
    QLabel* unitNumber_ = nullptr;
    QLabel* unitTypeStr_ = nullptr;
    QLabel* nationStr_ = nullptr;
    QLabel* moveClassStr_ = nullptr;
    std::array<QLabel*, 4> wpnStr_ {};
    QLabel* airText_ = nullptr;
    QLabel* airText2_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* defaultImg_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QGroupBox* groupBox2_ = nullptr;
    // In the order of UnitFieldDefs().
    std::vector<TMaskField*> fields_;
};

} // namespace vz
