#pragma once
// TOptionsDlg ("Setting Preferences"): edits the ini file for the next start.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace vz {

class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsDlg(QWidget* parent = nullptr);

    // Fills the controls from the ini file at iniPath (and remembers the path).
    // Stored values are used as list indices as they are: one outside a list
    // leaves that list without a selection.
    void LoadFromIni(const QString& iniPath);
    // Writes the values to the remembered file, then closes with the OK result.
    // Directories are written only when the user changed them; "MaxOpen" only
    // when an entry is selected. A write that fails is told, and the dialog stays open.
    void OKBtnClick();

    const QString& IniPath() const { return iniPath_; }

private:
    QLayout* MakeForm();
    QLayout* MakeButtons();

    QString iniPath_;
    QComboBox* ComboBoxRO;
    QComboBox* ComboBoxHint;
    QComboBox* ComboBoxMobMax;
    QLineEdit* EditStartDir;
    QLineEdit* EditPixDir;
    QLabel* Label1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
};

// The one preferences dialog of the run.
TOptionsDlg& OptionsDlg();

} // namespace vz
