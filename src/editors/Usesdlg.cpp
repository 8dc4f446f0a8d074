/*
 * Shows the lines of a finished use list and remembers which record was picked. Records and lines
 * run in parallel, so the selected row indexes the record copy directly. The caller reads Chosen
 * after the dialog closes.
 */
#include "Usesdlg.h"

#include "Namedctl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vz {

// The record numbers are copied, so the dialog does not depend on the caller's list afterwards.
TUsesDlg::TUsesDlg(QWidget* parent, const TUsesList& uses) : QDialog(parent), records_(uses.Records)
{
    setObjectName(QStringLiteral("TUsesDlg"));
    setWindowTitle(QStringLiteral("Where Used"));
    UsesHeading = Named(new QLabel(uses.Heading, this), "UsesHeading");
    UsesHeading->setWordWrap(true);
    UsesListBox = MakeControl<QListWidget>(this, "UsesListBox",
                                           QStringLiteral("Double click a line to show that record in its editor"));
    UsesListBox->addItems(uses.Lines);
    // On an empty list this selects nothing and the current row stays -1.
    UsesListBox->setCurrentRow(0);
    UsesHeading->setBuddy(UsesListBox);
    ShowBtn = MakeButton(this, "ShowBtn", QStringLiteral("&Show"), QStringLiteral("Shows the selected record"));
    CloseBtn = MakeButton(this, "CloseBtn", QStringLiteral("&Close"), QStringLiteral("Closes this list"));
    ShowBtn->setEnabled(!records_.empty());
    ShowBtn->setDefault(!records_.empty());
    connect(ShowBtn, &QPushButton::clicked, this, &TUsesDlg::ShowBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(UsesListBox, &QListWidget::itemDoubleClicked, this, &TUsesDlg::ShowBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ShowBtn);
    buttons->addWidget(CloseBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(UsesHeading);
    lay->addWidget(UsesListBox, 1);
    lay->addLayout(buttons);
    resize(340, 280);
    UsesListBox->setFocus();
}

void TUsesDlg::ShowBtnClick()
{
    const int row = UsesListBox->currentRow();
    // A double click reaches this slot as well as the button, so the row is checked here too.
    if (row < 0 || size_t(row) >= records_.size())
        return;
    // Set before accept; leaving by Close keeps the initial 0.
    chosen_ = records_[size_t(row)];
    accept();
}

} // namespace vz
