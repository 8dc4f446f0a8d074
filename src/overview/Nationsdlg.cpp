/*
 * Shows three record tables over one folder index and turns choices in them into opening,
 * comparing and plotting. Filter edits, page changes and the loss of the chosen mob end in
 * FiltersChanged, which hands each page's model its filter and renews the status line. A model
 * reset passes through KeepSelection and RestoreSelection, which carry the choice over by record
 * key, because row numbers do not survive it. While the window is hidden SetFolder only remembers
 * the folder; showEvent brings the index up to it and starts the poll timer, which hideEvent
 * stops.
 */
#include "Nationsdlg.h"

#include "Comparedlg.h"
#include "Helpwin.h"
#include "Keys.h"
#include "Longlived.h"
#include "Msgbox.h"
#include "Namedctl.h"
#include "Nationsmodel.h"
#include "Plotdlg.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace vz {

namespace {
// Indexed by page number, like PageTitles, models_, tables_ and kept_. The code below also tests
// for page 2, the formations, by its number, so the order matters.
const TRecordKind PageKinds[] = {TRecordKind::Unit, TRecordKind::Weapon, TRecordKind::Formation};
const char* const PageTitles[] = {"Units", "Weapons", "Formations"};
constexpr int MaxCompared = 8;

// The QPointer turns null when the window is destroyed, so NationsDlg then makes a new one and
// NationsDlgIfMade gives null.
QPointer<TNationsDlg>& Instance()
{
    static QPointer<TNationsDlg> one;
    return one;
}

// Gives folder names one form for comparing: on Windows "C:\Mobs\" and "C:/Mobs" both become
// "C:/Mobs". Letter case is kept, so names that differ only in case count as different.
QString Clean(const QString& dir)
{
    return dir.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(dir));
}
} // namespace

TFolderIndex& NationsIndex() { return LongLived<TFolderIndex>(); }

TNationsDlg& NationsDlg()
{
    QPointer<TNationsDlg>& one = Instance();
    if (!one) {
        one = new TNationsDlg();
        TNationsDlg* made = one.data();
        // No parent deletes this window, so its deletion is tied to the end of the application.
        // With made as the context, the connection goes away if the window is destroyed earlier.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, made, [made] { made->deleteLater(); });
    }
    return *one;
}

TNationsDlg* NationsDlgIfMade() { return Instance().data(); }

// The index is held by reference, so one passed in has to outlive the window.
TNationsDlg::TNationsDlg(TFolderIndex* index, QWidget* parent)
    : QWidget(parent, Qt::Window), index_(index ? *index : NationsIndex())
{
    setObjectName(QStringLiteral("TNationsDlg"));
    setWindowTitle(QStringLiteral("Nations Side by Side"));

    FindEdit = MakeControl<QLineEdit>(
        this, "FindEdit",
        QStringLiteral("Shows the records whose name holds this text, or whose number begins with it"));
    YearEdit = MakeControl<QLineEdit>(this, "YearEdit",
                                      QStringLiteral("Shows only what is available in this year (empty: any year)"));
    // Lets smaller numbers be typed than the filter uses: FiltersChanged takes a year below 1900
    // as no year.
    YearEdit->setValidator(new QIntValidator(0, 2155, YearEdit));
    YearEdit->setMaxLength(4);
    YearEdit->setMaximumWidth(YearEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    ClassCombo = MakeControl<QComboBox>(this, "ClassCombo",
                                        QStringLiteral("Shows only one class (units, weapons) or page (formations)"));
    MobCombo = MakeControl<QComboBox>(this, "MobCombo", QStringLiteral("Shows only one mob"));
    MobCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The buddy makes the label's underlined letter move the focus to the field.
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* filters = new QHBoxLayout;
    filters->addWidget(label(QStringLiteral("F&ind:"), FindEdit));
    filters->addWidget(FindEdit, 1);
    filters->addWidget(label(QStringLiteral("&Year:"), YearEdit));
    filters->addWidget(YearEdit);
    filters->addWidget(label(QStringLiteral("Cla&ss or page:"), ClassCombo));
    filters->addWidget(ClassCombo);
    filters->addWidget(label(QStringLiteral("&Mob:"), MobCombo));
    filters->addWidget(MobCombo);

    // Makes Pages and the models, which the layout, the connections and PageChanged below rely on.
    MakeTables();

    CompareBtn =
        MakeButton(this, "CompareBtn", QStringLiteral("&Compare"),
                   HintWithKey(QStringLiteral("Puts 2 to 8 selected records side by side"), QStringLiteral("Ctrl+D")));
    PlotBtn =
        MakeButton(this, "PlotBtn", QStringLiteral("&Plot"), QStringLiteral("Plots two fields of the records shown"));
    HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    CloseBtn = MakeButton(this, "CloseBtn", QStringLiteral("Close"));
    StatusLine = MakeControl<QLabel>(this, "StatusLine", {}, QStringLiteral("Status"));
    StatusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    StatusLine->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StatusLine, 1);
    buttons->addWidget(CompareBtn);
    buttons->addWidget(PlotBtn);
    buttons->addWidget(HelpBtn);
    buttons->addWidget(CloseBtn);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filters);
    lay->addWidget(Pages, 1);
    lay->addLayout(buttons);

    connect(FindEdit, &QLineEdit::textChanged, this, &TNationsDlg::FiltersChanged);
    connect(YearEdit, &QLineEdit::textChanged, this, &TNationsDlg::FiltersChanged);
    connect(ClassCombo, &QComboBox::currentIndexChanged, this, &TNationsDlg::FiltersChanged);
    connect(MobCombo, &QComboBox::currentIndexChanged, this, &TNationsDlg::FiltersChanged);
    // Connected after MakeTables, since adding the first tab already changes the current page,
    // before the rest of the window is made.
    connect(Pages, &QTabWidget::currentChanged, this, &TNationsDlg::PageChanged);
    connect(CompareBtn, &QPushButton::clicked, this, &TNationsDlg::CompareBtnClick);
    connect(PlotBtn, &QPushButton::clicked, this, &TNationsDlg::PlotBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TNationsDlg::HelpBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    auto* compareKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    connect(compareKey, &QShortcut::activated, this, &TNationsDlg::CompareBtnClick);
    AddHelpKey(this, HelpBtn);
    connect(&index_, &TFolderIndex::ProblemsChanged, this, &TNationsDlg::ShowStatus);
    connect(&index_, &TFolderIndex::MobChanged, this, [this] {
        // Once for many mobs changed together.
        if (mobsQueued_)
            return;
        // The zero timer fires once control is back in the event loop, so a burst of MobChanged
        // signals costs one FillMobs. The flag is cleared before the fill, so a change reported
        // during it queues another.
        mobsQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            mobsQueued_ = false;
            FillMobs();
        });
    });

    // Only files whose identity on disk changed are read again: an idle look is a few stats.
    poll_ = new QTimer(this);
    poll_->setInterval(1000);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (!index_.Folder().isEmpty())
            index_.FolderChanged();
    });

    // Both lists are filled before PageChanged applies the first filters; its own call of
    // FillClasses then finds the page unchanged and returns.
    FillClasses();
    FillMobs();
    PageChanged();
    resize(1000, 640);
}

TNationsDlg::~TNationsDlg() = default;

void TNationsDlg::MakeTables()
{
    Pages = MakeControl<QTabWidget>(this, "Pages", {}, QStringLiteral("Record kinds"));
    for (int page = 0; page < 3; ++page) {
        models_[page] = new TNationsModel(index_, PageKinds[page], this);
        models_[page]->SetLive(page == 0);
        const QString title = QString::fromLatin1(PageTitles[page]);
        auto* table = Named(new QTableView(Pages), (title + QStringLiteral("Table")).toLatin1().constData(),
                            QStringLiteral("Double click or Return shows the record in its mob's editor"), title);
        table->setModel(models_[page]);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setWordWrap(false);
        // Tab leaves the table for the next control instead of walking through the cells.
        table->setTabKeyNavigation(false);
        // Fixed row heights and widths: nothing measures 12,000 rows.
        QHeaderView* v = table->verticalHeader();
        v->setSectionResizeMode(QHeaderView::Fixed);
        v->setDefaultSectionSize(table->fontMetrics().height() + 4);
        v->hide();
        QHeaderView* h = table->horizontalHeader();
        h->setDefaultSectionSize(72);
        // Set before sorting is enabled, because setSortingEnabled sorts at once by the
        // indicator's column and order.
        h->setSortIndicator(0, Qt::AscendingOrder);
        // Texts get room for what they usually hold; numbers keep the narrow default.
        const auto& cols = NationsColumns(PageKinds[page]);
        const int em = table->fontMetrics().horizontalAdvance(QLatin1Char('M'));
        // Widths follow the font: with an M of 10 pixels a mob column gets 160, a name 100 and a
        // member 140, while the others keep 72.
        for (int c = 0; c < int(cols.size()); ++c) {
            switch (cols[size_t(c)].Show) {
            case TColumnShow::Mob: h->resizeSection(c, 16 * em); break;
            case TColumnShow::Name:
            case TColumnShow::Weapon:
            case TColumnShow::Code: h->resizeSection(c, 10 * em); break;
            case TColumnShow::Member: h->resizeSection(c, 14 * em); break;
            default: break;
            }
        }
        table->setSortingEnabled(true);
        connect(table, &QTableView::doubleClicked, this, [this] { OpenCurrent(); });
        OnReturnKey(table, [this] { OpenCurrent(); });
        connect(models_[page], &QAbstractItemModel::modelReset, this, &TNationsDlg::ShowStatus);
        // Rows that came or went: the records chosen stay chosen.
        connect(models_[page], &QAbstractItemModel::modelAboutToBeReset, this, [this, page] { KeepSelection(page); });
        // Has to be connected after setModel: slots run in the order of connection, and the view's
        // own answer to the reset clears the selection that is put back here.
        connect(models_[page], &QAbstractItemModel::modelReset, this, [this, page] { RestoreSelection(page); });
        tables_[page] = table;
        Pages->addTab(table, title);
    }
}

// The same folder in another spelling does not make the index read it again.
void TNationsDlg::SetFolder(const QString& dir)
{
    folder_ = dir;
    if (isVisible() && Clean(index_.Folder()) != Clean(folder_))
        index_.SetFolder(folder_);
}

// Compares with the folder the index holds, not with folder_, which can be ahead of it while the
// window is hidden.
void TNationsDlg::FolderChanged(const QString& path)
{
    if (!index_.Folder().isEmpty() && Clean(index_.Folder()) == Clean(path))
        index_.FolderChanged();
}

void TNationsDlg::showEvent(QShowEvent* e)
{
    // When the folder is still the same nothing is read here; the first look at its files comes
    // with the timer, a second later.
    if (!folder_.isEmpty() && Clean(index_.Folder()) != Clean(folder_))
        index_.SetFolder(folder_);
    poll_->start();
    QWidget::showEvent(e);
}

void TNationsDlg::hideEvent(QHideEvent* e)
{
    poll_->stop();
    QWidget::hideEvent(e);
}

// Runs before the reset, while row numbers still lead to the old records; afterwards KeyAt would
// give other keys for the same rows.
void TNationsDlg::KeepSelection(int page)
{
    TKept& kept = kept_[page];
    // Emptied first, so that an early return leaves no older choice to be restored.
    kept = {};
    QTableView* table = tables_[page];
    const TNationsModel* model = models_[page];
    if (!table->selectionModel())
        return;
    for (const QModelIndex& i : table->selectionModel()->selectedRows())
        kept.Selected.push_back(model->KeyAt(i.row()));
    if (const QModelIndex current = table->currentIndex(); current.isValid()) {
        kept.Current = model->KeyAt(current.row());
        kept.Column = current.column();
    }
}

void TNationsDlg::RestoreSelection(int page)
{
    // Taken out of kept_ at once, so one kept choice is restored only once.
    TKept kept = std::move(kept_[page]);
    kept_[page] = {};
    QTableView* table = tables_[page];
    const TNationsModel* model = models_[page];
    if (!table->selectionModel() || (kept.Selected.empty() && !kept.Current))
        return;
    std::vector<int> rows = model->RowsOf(kept.Selected);
    std::sort(rows.begin(), rows.end());
    // Whole runs of rows at once, so a large selection costs little.
    QItemSelection selection;
    // Sorting has put negative rows, which stand for no row, at the front, where they are skipped.
    // Rows -1, 3, 4, 5, 9 give two ranges, 3 to 5 and 9 to 9.
    for (size_t i = 0; i < rows.size();) {
        if (rows[i] < 0) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(model->index(rows[i], 0), model->index(rows[j], model->columnCount() - 1));
        i = j + 1;
    }
    // NoUpdate moves the current cell without touching the selection. A current record that has no
    // row now is passed over.
    if (kept.Current) {
        const int row = model->RowOf(*kept.Current);
        if (row >= 0)
            table->selectionModel()->setCurrentIndex(model->index(row, kept.Column), QItemSelectionModel::NoUpdate);
    }
    // One call for all ranges, so the selection changes once; if no record was found again it ends
    // up empty.
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int TNationsDlg::Page() const { return Pages->currentIndex(); }

void TNationsDlg::SetPage(int page) { Pages->setCurrentIndex(page); }

// Refills only for another page, so the class chosen survives further calls for the same one.
// Changing the page goes back to the first entry, whose -1 means any class.
void TNationsDlg::FillClasses()
{
    const int page = Page();
    if (page == classPage_)
        return;
    classPage_ = page;
    // Clearing and filling would fire FiltersChanged on a half-filled list; PageChanged calls it
    // once afterwards.
    const QSignalBlocker block(ClassCombo);
    ClassCombo->clear();
    ClassCombo->addItem(page == 2 ? QStringLiteral("(all pages)") : QStringLiteral("(all classes)"), -1);
    for (const auto& [code, text] : NationsClassChoices(PageKinds[page]))
        ClassCombo->addItem(text, int(code));
}

void TNationsDlg::FillMobs()
{
    // Remembers the mob's number and not its position, which shifts when another mob is listed
    // ahead of it. With nothing chosen yet this is -1, the number of the first entry.
    const int chosen = MobCombo->currentIndex() >= 0 ? MobCombo->currentData().toInt() : -1;
    const QSignalBlocker block(MobCombo);
    MobCombo->clear();
    MobCombo->addItem(QStringLiteral("(all mobs)"), -1);
    for (int mob : index_.Mobs())
        MobCombo->addItem(NationsMobText(mob), mob);
    const int at = MobCombo->findData(chosen);
    MobCombo->setCurrentIndex(at < 0 ? 0 : at);
    // The chosen mob is gone and the list fell back to all mobs. The signals are blocked here, so
    // without this call the models would go on filtering by the missing mob.
    if (at < 0 && chosen >= 0)
        FiltersChanged();
}

void TNationsDlg::PageChanged()
{
    // Only the page shown follows the index; another catches up when it is shown.
    for (int page = 0; page < 3; ++page)
        models_[page]->SetLive(page == Page());
    // Comes before FiltersChanged, which reads the class list and would otherwise give the new
    // page a class code of the old one.
    FillClasses();
    FiltersChanged();
    PlotBtn->setEnabled(Page() != 2);
    // An open plot moves along between units and weapons; on the formations page it keeps the
    // model it has.
    if (plot_ && Page() != 2)
        plot_->SetModel(models_[Page()]);
}

// Every model gets the text, year and mob, so a page in the background has the right filter when
// it comes to the front.
void TNationsDlg::FiltersChanged()
{
    TNationsFilter f;
    f.Find = FindEdit->text().trimmed();
    bool ok = false;
    const int year = YearEdit->text().toInt(&ok);
    // A year outside 1900 to 2155 becomes 0, no year filter. While 1942 is being typed, "1", "19"
    // and "194" therefore filter nothing, and the filter sets in with the last digit.
    f.Year = ok && year >= 1900 && year <= 2155 ? year : 0;
    f.Mob = MobCombo->currentIndex() >= 0 ? MobCombo->currentData().toInt() : -1;
    for (int page = 0; page < 3; ++page) {
        TNationsFilter pf = f;
        // The class list is the page shown's; the other pages keep any class.
        pf.Class = page == Page() && ClassCombo->currentIndex() >= 0 ? ClassCombo->currentData().toInt() : -1;
        models_[page]->SetFilter(pf);
    }
    ShowStatus();
}

QString TNationsDlg::StatusText() const { return StatusLine->text(); }

// The count is that of the page shown, even when the reset of another page's model led here. Files
// the index could not take are added by bare name and reason.
void TNationsDlg::ShowStatus()
{
    QString text = models_[Page()]->CountText();
    QStringList left;
    for (const TIndexProblem& p : index_.Problems())
        left << QFileInfo(p.Path).fileName() + QStringLiteral(": ") + p.Reason;
    if (!left.isEmpty())
        text += QStringLiteral("; left out: ") + left.join(QStringLiteral("; "));
    StatusLine->setText(text);
}

void TNationsDlg::SelectRow(int row)
{
    QTableView* table = tables_[Page()];
    // A row beyond the present filter's rows is ignored, and the selection stays.
    if (row < 0 || row >= table->model()->rowCount())
        return;
    table->selectRow(row);
    table->scrollTo(table->model()->index(row, 0));
    // Also makes it the current row, which is the one OpenCurrent reads.
    table->setCurrentIndex(table->model()->index(row, 0));
}

void TNationsDlg::OpenCurrent()
{
    const int page = Page();
    const QModelIndex current = tables_[page]->currentIndex();
    if (!current.isValid() || !opener_)
        return;
    // The row depends on the sorting and filter of the moment, so it is turned into a key first.
    // The folder passed on is the index's own, because the key was read from there.
    const TRecordKey key = models_[page]->KeyAt(current.row());
    opener_(index_.Folder(), key.Mob, PageKinds[page], key.Record);
}

void TNationsDlg::CompareBtnClick()
{
    const int page = Page();
    QModelIndexList rows = tables_[page]->selectionModel()->selectedRows();
    if (rows.size() < 2 || rows.size() > MaxCompared) {
        ShowMessageBox(QStringLiteral("Select 2 to 8 records to compare (Ctrl+click, Shift+click)."),
                       QStringLiteral("Compare"), this);
        return;
    }
    // selectedRows does not promise the order of the table. Rows chosen as 9, 2, 5 are compared as
    // 2, 5, 9, the way they are seen.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<TRecordKey> keys;
    for (const QModelIndex& i : rows)
        keys.push_back(models_[page]->KeyAt(i.row()));
    // The window deletes itself when closed, and as a child of this one it goes at the latest with
    // it.
    auto* dlg = new TCompareDlg(index_, PageKinds[page], std::move(keys), this);
    dlg->show();
}

void TNationsDlg::PlotBtnClick()
{
    // Repeats the button's disabled state for callers that reach this handler without the button.
    if (Page() == 2)
        return;
    // One plot window is made at the first use and then reused; a point chosen in it selects the
    // row of that number on the page shown.
    if (!plot_) {
        plot_ = new TPlotDlg(this);
        connect(plot_, &TPlotDlg::RowChosen, this, [this](int row) { SelectRow(row); });
    }
    // Set at each click, since a plot made earlier may still hold the other page's model.
    plot_->SetModel(models_[Page()]);
    plot_->show();
    plot_->raise();
    plot_->activateWindow();
}

void TNationsDlg::HelpBtnClick() { ShowHelpTopic(NationsHelpTopic, this); }

} // namespace vz
