/*
 * Lets the user pick one buffer entry and carries out a cut, copy or paste between it and a record
 * owned by the caller. A Setup method stores the operation and the record's address and refills
 * the list, exec() runs the dialog, and OK passes both with the entry number to ApplyPasteOp.
 * Closing drops the address, so each exec() needs its own Setup call first, and the caller's
 * record must stay alive until exec() returns.
 */
#include "Pastedlg.h"

#include "Helpwin.h"
#include "Keys.h"
#include "Longlived.h"
#include "Namedctl.h"
#include "Resguard.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace vz {

namespace {
// Fixed pitch as the lines need it: every character as wide as every other.
bool EvenWidths(const QFont& font)
{
    // Measures a narrow letter, a wide letter and the space; the space counts because names are
    // padded with it.
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(QLatin1Char('i')) == fm.horizontalAdvance(QLatin1Char('M')) &&
        fm.horizontalAdvance(QLatin1Char(' ')) == fm.horizontalAdvance(QLatin1Char('M'));
}
} // namespace

QFont PasteListFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setBold(true);
    // The family and hints are only requests and may be answered with a proportional font, so the
    // widths are measured. If the system font fails too, the first choice is returned and columns
    // may not line up.
    if (EvenWidths(font))
        return font;
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fallback.setBold(true);
    return EvenWidths(fallback) ? fallback : font;
}

TPasterDlg::TPasterDlg(QWidget* parent) : QDialog(parent)
{
    CheckResources();
    setObjectName(QStringLiteral("TPasterDlg"));
    setWindowTitle(QStringLiteral("Dialog"));

    auto* panel = MakeControl<QFrame>(this, "Panel1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    LabelStatus = MakeControl<QLabel>(panel, "LabelStatus");
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(LabelStatus);

    ListBox1 = MakeControl<QListWidget>(this, "ListBox1", QString(), QStringLiteral("Paste buffer entries"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setFont(PasteListFont());
    const QFontMetrics fm(ListBox1->font());
    // Room for 52 characters: number, padded name, source and gap take 4 + 16 + 6 + 1 = 27,
    // leaving 25 for the nation. The height shows about 16 of the 24 lines; the rest scroll.
    ListBox1->setMinimumWidth(fm.horizontalAdvance(QString(52, QLatin1Char('M'))) + 30);
    ListBox1->setMinimumHeight(fm.height() * 16);

    OKBtn = MakeButton(this, "OKBtn", QStringLiteral("OK"));
    CancelBtn = MakeButton(this, "CancelBtn", QStringLiteral("Cancel"));
    HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    OKBtn->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);

    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addWidget(ListBox1, 1);
    main->addLayout(buttons);

    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    AddHelpKey(this, HelpBtn);

    // Filled with the default operation and kind before sizeHint(), so the fixed size is measured
    // with a heading in place.
    Fill();
    setFixedSize(sizeHint());
}

void TPasterDlg::SetupUnit(int op, TUnitPaste& xfer)
{
    op_ = op;
    kind_ = TRecordKind::Unit;
    // One pointer is set and the other two cleared, because OKBtnClick tells the kind by which
    // pointer is not null.
    unitXfer_ = &xfer;
    weaponXfer_ = nullptr;
    formationXfer_ = nullptr;
    Fill();
}

void TPasterDlg::SetupWeapon(int op, TWeaponPaste& xfer)
{
    op_ = op;
    kind_ = TRecordKind::Weapon;
    unitXfer_ = nullptr;
    weaponXfer_ = &xfer;
    formationXfer_ = nullptr;
    Fill();
}

void TPasterDlg::SetupFormation(int op, TFormationPaste& xfer)
{
    op_ = op;
    kind_ = TRecordKind::Formation;
    unitXfer_ = nullptr;
    weaponXfer_ = nullptr;
    formationXfer_ = &xfer;
    Fill();
}

void TPasterDlg::Fill()
{
    LabelStatus->setText(PasteHeading(kind_, op_));
    ListBox1->clear();
    ListBox1->addItems(PasteEntryLines(kind_));
    // Clearing the list drops the selection, so the first row is selected again to give OK a
    // target.
    ListBox1->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

int TPasterDlg::exec()
{
    CheckResources();
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    ListBox1->setFocus();
    return QDialog::exec();
}

void TPasterDlg::OKBtnClick()
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (!selected.isEmpty()) {
        // Rows count from 0 and entries from 1: row 6 is entry 7, the line starting "07: ".
        const int n = ListBox1->row(selected.first()) + 1;
        if (unitXfer_)
            ApplyPasteOp(op_, n, *unitXfer_);
        else if (weaponXfer_)
            ApplyPasteOp(op_, n, *weaponXfer_);
        else if (formationXfer_)
            ApplyPasteOp(op_, n, *formationXfer_);
    }
    // Must follow the transfer, since accept() runs done(), which clears the pointers.
    accept();
}

void TPasterDlg::CancelBtnClick() { reject(); }

void TPasterDlg::HelpBtnClick() { ShowHelpTopic(PasterHelpTopic, this); }

void TPasterDlg::ListBox1DblClick() { OKBtnClick(); }

void TPasterDlg::done(int r)
{
    // The dialog outlives the caller's record, so no pointer to it may remain; OK without a new
    // Setup then transfers nothing.
    unitXfer_ = nullptr;
    weaponXfer_ = nullptr;
    formationXfer_ = nullptr;
    QDialog::done(r);
}

TPasterDlg& PasterDlg() { return LongLived<TPasterDlg>(); }

} // namespace vz
