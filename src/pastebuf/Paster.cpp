/*
 * Shows the three paste buffers on switchable pages and frees single entries on request. One page
 * number, 0 to 2, links the tab, the stacked page, the list and the record kind, so all four must
 * keep the same order. The lists hold only text made from the buffers; they are rebuilt when the
 * window is shown and after an entry is freed. The constructor makes the controls first, then
 * connects them, then selects the first page and fills the lists.
 */
#include "Paster.h"

#include "Helpwin.h"
#include "Keys.h"
#include "Longlived.h"
#include "Namedctl.h"
#include "Pastedlg.h"
#include "Resguard.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

namespace vz {

namespace {
// Indexed by page number: page 1 is Weapon, which must agree with ListBox2 in ListOf and with the
// second tab.
const TRecordKind PageKinds[] = {TRecordKind::Unit, TRecordKind::Weapon, TRecordKind::Formation};

int SelectedRowOf(const QListWidget* list)
{
    // Goes by the selection, not the current row, and gives -1 when nothing is selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}
} // namespace

TPasteBufferShowDlg::TPasteBufferShowDlg(QWidget* parent) : QDialog(parent)
{
    CheckResources();
    setObjectName(QStringLiteral("TPasteBufferShowDlg"));
    setWindowTitle(QStringLiteral("Reviewing Paste Buffers"));

    // Comes first because the layout below takes Notebook and TabSet, which are null until then.
    MakePages();
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(Notebook, 1);
    left->addWidget(TabSet);

    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(MakeButtons());

    ConnectControls();
    FormCreate();
    setFixedSize(sizeHint());
}

// One page per record kind, each a list of that kind's entries, and the tabs below.
void TPasteBufferShowDlg::MakePages()
{
    Notebook = MakeControl<QStackedWidget>(this, "Notebook");
    const QFont font = PasteListFont();
    const QFontMetrics fm(font);
    // Builds one page and returns its list. A page's number is its place in the order of these
    // calls, since each one appends to Notebook.
    auto makePage = [&](const char* listName, const QString& title) {
        auto* page = new QWidget(Notebook);
        auto* box = new QGroupBox(title, page);
        auto* list = MakeControl<QListWidget>(box, listName, QString(), title);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setFont(font);
        list->setMinimumWidth(fm.horizontalAdvance(QString(52, QLatin1Char('M'))) + 30);
        list->setMinimumHeight(fm.height() * 16);
        (new QVBoxLayout(box))->addWidget(list);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(box);
        Notebook->addWidget(page);
        return list;
    };
    ListBox1 = makePage("ListBox1", QStringLiteral("Units Paste Buffers"));
    ListBox2 = makePage("ListBox2", QStringLiteral("Weapons Paste Buffers"));
    ListBox3 = makePage("ListBox3", QStringLiteral("Formations Paste Buffers"));

    TabSet = MakeControl<QTabBar>(this, "TabSet", QString(), QStringLiteral("Paste buffer pages"));
    TabSet->setShape(QTabBar::RoundedSouth);
    // Adding the first tab makes it current and emits currentChanged; nothing is connected yet, so
    // TabSetClick does not run during the build.
    TabSet->addTab(QStringLiteral("Units"));
    TabSet->addTab(QStringLiteral("Weapons"));
    TabSet->addTab(QStringLiteral("Formations"));
}

// Done, Help, the disabled Save and Load, and Empty Entry, in a column.
QLayout* TPasteBufferShowDlg::MakeButtons()
{
    OKBtn = MakeButton(this, "OKBtn", QStringLiteral("Done"));
    HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    SaveBtn = MakeButton(this, "SaveBtn", QStringLiteral("Save"));
    BitBtn2 = MakeButton(this, "BitBtn2", QStringLiteral("Load"));
    EmptyBtn = MakeButton(this, "EmptyBtn", QStringLiteral("Empty Entry"),
                          QStringLiteral("Frees the selected entry of the page shown"));
    OKBtn->setDefault(true);
    // Saving and loading paste buffers does not exist; the buttons only show so.
    SaveBtn->setEnabled(false);
    BitBtn2->setEnabled(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(HelpBtn);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(BitBtn2);
    buttons->addSpacing(12);
    buttons->addWidget(EmptyBtn);
    buttons->addStretch();
    return buttons;
}

void TPasteBufferShowDlg::ConnectControls()
{
    // The tab bar drives the notebook, not the other way round: changing the page directly would
    // leave the old tab marked.
    connect(TabSet, &QTabBar::currentChanged, this, [this](int index) { TabSetClick(index); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    AddHelpKey(this, HelpBtn);
    connect(EmptyBtn, &QPushButton::clicked, this, [this] { EmptyEntry(); });
}

void TPasteBufferShowDlg::FormCreate()
{
    // Runs once, from the constructor. Later showings only refresh the lists, which is why the
    // last page stays open.
    Notebook->setCurrentIndex(0);
    TabSet->setCurrentIndex(0);
    RefreshLists();
}

QListWidget* TPasteBufferShowDlg::ListOf(int page) const
{
    switch (page) {
    case 0: return ListBox1;
    case 1: return ListBox2;
    case 2: return ListBox3;
    // Any other number, such as the -1 of an empty notebook, gives null, which EmptyEntry checks
    // before using the list.
    default: return nullptr;
    }
}

void TPasteBufferShowDlg::RefreshLists()
{
    for (int page = 0; page < 3; ++page) {
        QListWidget* list = ListOf(page);
        // Clearing loses the selected row of every list, so a caller that wants to keep the
        // selections must save them first, as EmptyEntry does.
        list->clear();
        list->addItems(PasteEntryLines(PageKinds[page]));
        list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    }
}

void TPasteBufferShowDlg::EmptyEntry()
{
    const int page = Notebook->currentIndex();
    QListWidget* list = ListOf(page);
    if (!list)
        return;
    const int row = SelectedRowOf(list);
    if (row < 0)
        return;
    // The row counts from 0 and the entry from 1: with row 4 selected on page 0, unit entry 5 is
    // freed.
    EmptyPasteEntry(PageKinds[page], row + 1);

    // All three selections are saved, not just that of the page shown, because RefreshLists moves
    // each list back to its first row. With row 4 selected, the rebuild selects row 0 and the loop
    // below puts row 4 back.
    int rows[3];
    for (int p = 0; p < 3; ++p)
        rows[p] = SelectedRowOf(ListOf(p));
    RefreshLists();
    // The saved rows still fit because a rebuilt list has the same 24 lines; a list without a
    // selection stays on its first row.
    for (int p = 0; p < 3; ++p)
        if (rows[p] >= 0)
            ListOf(p)->setCurrentRow(rows[p], QItemSelectionModel::ClearAndSelect);
}

int TPasteBufferShowDlg::exec()
{
    CheckResources();
    return QDialog::exec();
}

void TPasteBufferShowDlg::showEvent(QShowEvent* e)
{
    // The buffers may have changed since the last showing, so the lists are rebuilt before the
    // window appears.
    RefreshLists();
    QDialog::showEvent(e);
}

void TPasteBufferShowDlg::TabSetClick(int index)
{
    // A tab bar reports -1 when it has no current tab; such an index leaves the page as it is.
    if (index >= 0 && index < Notebook->count())
        Notebook->setCurrentIndex(index);
}

void TPasteBufferShowDlg::OKBtnClick() { accept(); }

void TPasteBufferShowDlg::HelpBtnClick() { ShowHelpTopic(PasteReviewHelpTopic, this); }

TPasteBufferShowDlg& PasteBufferShowDlg() { return LongLived<TPasteBufferShowDlg>(); }

} // namespace vz
