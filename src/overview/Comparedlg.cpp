/*
 * Puts a table around a TCompareModel, which gets the index, the kind and the chosen keys; the
 * window itself adds only layout, help and closing. Each window owns its model and deletes itself
 * when closed, so several can be open at once and no plain pointer to one may be kept past its
 * closing.
 */
#include "Comparedlg.h"

#include "Helpwin.h"
#include "Keys.h"
#include "Msgbox.h"
#include "Namedctl.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace vz {

namespace {
QString KindTitle(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Unit: return QStringLiteral("Units");
    case TRecordKind::Weapon: return QStringLiteral("Weapons");
    // Leaves the switch for the return at the end, so that every path gives a title.
    case TRecordKind::Formation: break;
    }
    return QStringLiteral("Formations");
}
} // namespace

TCompareDlg::TCompareDlg(const TFolderIndex& index, TRecordKind kind, std::vector<TRecordKey> keys, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TCompareDlg"));
    // Closing deletes the object, so it has to be made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Compare %1").arg(KindTitle(kind)));
    model_ = new TCompareModel(index, kind, std::move(keys), this);

    Table = MakeControl<QTableView>(this, "Table",
                                    QStringLiteral("Rows marked %1 and bold differ").arg(TCompareModel::DiffersMark),
                                    QStringLiteral("Records side by side"));
    Table->setModel(model_);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->horizontalHeader()->setDefaultSectionSize(150);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 4);

    HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    CloseBtn = MakeButton(this, "CloseBtn", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(HelpBtn);
    buttons->addWidget(CloseBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Table, 1);
    lay->addLayout(buttons);

    connect(HelpBtn, &QPushButton::clicked, this, &TCompareDlg::HelpBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    AddHelpKey(this, HelpBtn);
    // Grows by 150 pixels a column up to a limit: three columns give 650, six reach 1100, and with
    // more the table scrolls sideways.
    resize(std::min(1100, 200 + 150 * model_->columnCount()), 600);
}

void TCompareDlg::HelpBtnClick() { ShowHelpTopic(CompareHelpTopic, this); }

} // namespace vz
