/*
 * Shows the stored preferences in a fixed-size dialog and writes them back on OK. The constructor
 * builds the controls without stored values; LoadFromIni fills them and keeps the path, so it has
 * to run before OKBtnClick, which opens that same path again. The lists work by index, and the
 * conversion between index and stored value is written once for loading and once for saving, so
 * both must change together. The settings in force are not touched here, only the file.
 */
#include "Options.h"

#include "Helpwin.h"
#include "Inifile.h"
#include "Keys.h"
#include "Longlived.h"
#include "Msgbox.h"
#include "Namedctl.h"
#include "Settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vz {

namespace {
constexpr int DirFieldLength = 80;

// Selects entry index of box, or none when index lies outside the list.
void SelectIndex(QComboBox* box, long long index)
{
    // The test is done on the long long, before the cast, so a huge stored number cannot shrink to
    // a valid index.
    box->setCurrentIndex(index >= 0 && index < box->count() ? static_cast<int>(index) : -1);
}
} // namespace

TOptionsDlg::TOptionsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TOptionsDlg"));
    setWindowTitle(QStringLiteral("Setting Preferences"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(MakeForm());
    Label1 =
        Named(new QLabel(QStringLiteral("These settings will apply from the next startup of Vizuzor"), this), "Label1");
    Label1->setWordWrap(true);
    lay->addWidget(Label1);
    lay->addLayout(MakeButtons());
    // The size hint is taken once the layout is full. expandedTo takes the larger of each side, so
    // a hint of 300 by 250 becomes 420 by 250.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    // The button pointers have no value until MakeButtons has run, so the connections come after
    // it.
    connect(OKBtn, &QPushButton::clicked, this, &TOptionsDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(21, this); });
    AddHelpKey(this, HelpBtn);
}

// The five settings, each under its label.
QLayout* TOptionsDlg::MakeForm()
{
    auto combo = [this](const char* name, const QString& label, const QStringList& items) {
        auto* c = MakeControl<QComboBox>(this, name, QString(), label);
        c->addItems(items);
        return c;
    };
    ComboBoxRO = combo("ComboBoxRO", QStringLiteral("Startup Mode"),
                       {QStringLiteral("Edit Mode"), QStringLiteral("Read Only Mode")});
    ComboBoxHint =
        combo("ComboBoxHint", QStringLiteral("Hint Mode"), {QStringLiteral("Hints OFF"), QStringLiteral("Hints ON")});
    // Entry 0 reads "1" and entry 9 reads "10", so index and number differ by one; loading and
    // saving rely on that.
    QStringList counts;
    for (int i = 1; i <= MaxOpenLimit; ++i)
        counts << QString::number(i);
    ComboBoxMobMax = combo("ComboBoxMobMax", QStringLiteral("Maximum Mobs Open"), counts);

    auto edit = [this](const char* name, const QString& label) {
        auto* e = MakeControl<QLineEdit>(this, name, QString(), label);
        e->setMaxLength(DirFieldLength);
        return e;
    };
    EditStartDir = edit("EditStartDir", QStringLiteral("Startup Directory"));
    EditPixDir = edit("EditPixDir", QStringLiteral("Pix Directory"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Startup Mode"), ComboBoxRO);
    form->addRow(QStringLiteral("Hint Mode"), ComboBoxHint);
    form->addRow(QStringLiteral("Maximum Mobs Open"), ComboBoxMobMax);
    form->addRow(QStringLiteral("Startup Directory"), EditStartDir);
    form->addRow(QStringLiteral("Pix Directory"), EditPixDir);
    return form;
}

QLayout* TOptionsDlg::MakeButtons()
{
    OKBtn = MakeButton(this, "OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = MakeButton(this, "CancelBtn", QStringLiteral("Cancel"));
    HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("Help"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    return buttons;
}

void TOptionsDlg::LoadFromIni(const QString& iniPath)
{
    iniPath_ = iniPath;
    const TIniFile ini(iniPath_);
    const QString sec = QString::fromLatin1(IniSection);
    SelectIndex(ComboBoxHint, ini.ReadInteger(sec, QStringLiteral("Hints"), 1));
    SelectIndex(ComboBoxRO, ini.ReadInteger(sec, QStringLiteral("ReadOnly"), 0));
    // Number to index: 3 selects entry 2. A stored 0 or 11 gives -1 or 10, both outside the ten
    // entries, and leaves the list without a selection.
    SelectIndex(ComboBoxMobMax, ini.ReadInteger(sec, QStringLiteral("MaxOpen"), 3) - 1);
    // A stored text longer than the field takes is shown whole (typing cannot make
    // it longer), so that an edit does not cut it short unseen.
    auto fill = [](QLineEdit* field, const QString& text) {
        // The limit is set before the text, since a line edit cuts text to the limit in force. A
        // text of 100 characters raises it to 100, and a later load of a short one brings it back
        // to 80.
        field->setMaxLength(std::max<int>(DirFieldLength, text.size()));
        field->setText(text);
        // OKBtnClick uses this flag to tell typed text from loaded text.
        field->setModified(false);
    };
    fill(EditPixDir, ini.ReadString(sec, QStringLiteral("PixDir"), QString::fromLatin1(DefaultPixDir)));
    fill(EditStartDir, ini.ReadString(sec, QStringLiteral("DefaultDir"), QString()));
}

void TOptionsDlg::OKBtnClick()
{
    TIniFile ini(iniPath_);
    if (const TFileResult read = ini.ReadResult(); !read.Ok) {
        // Writing the few keys would replace what could not be read.
        ShowWarningBox(read.Message + QStringLiteral(" Nothing was written."), this);
        return;
    }
    const QString sec = QString::fromLatin1(IniSection);
    // The first write that fails is told (without an owner window, as the program's
    // error box is), and the dialog stays open; what was written before it stays.
    const auto written = [](const TFileResult& r) {
        if (!r.Ok)
            ShowFileResult(r);
        return r.Ok;
    };
    // The || stops at the first failure, so ReadOnly is not tried once Hints has failed.
    if (!written(ini.WriteInteger(sec, QStringLiteral("Hints"), ComboBoxHint->currentIndex() == 0 ? 0 : 1)) ||
        !written(ini.WriteInteger(sec, QStringLiteral("ReadOnly"), ComboBoxRO->currentIndex() == 0 ? 0 : 1)))
        return;
    // Without a selection the stored number stays as it was, even one outside 1..10.
    if (ComboBoxMobMax->currentIndex() >= 0 &&
        !written(ini.WriteInteger(sec, QStringLiteral("MaxOpen"), ComboBoxMobMax->currentIndex() + 1)))
        return;
    // The default folder shown when the key is missing is not stored unless the user edits the
    // field.
    if (EditPixDir->isModified() && !written(ini.WriteString(sec, QStringLiteral("PixDir"), EditPixDir->text())))
        return;
    if (EditStartDir->isModified() &&
        !written(ini.WriteString(sec, QStringLiteral("DefaultDir"), EditStartDir->text())))
        return;
    accept();
}

TOptionsDlg& OptionsDlg() { return LongLived<TOptionsDlg>(); }

} // namespace vz
