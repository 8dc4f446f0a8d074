/*
 * Turns the named records of a folder index into a sortable, filterable table and into a
 * comparison of chosen records. Both tables draw on one column list per record kind, built from
 * the field tables, and on NationsCellText, so a cell reads the same in each. In the list, Refresh
 * gathers record keys from the index, Arrange filters and sorts them into the shown rows, and data
 * reads the text from the index when a view asks. Changes in the index come back through Follow,
 * which joins them into one queued Refresh, or wait in stale_ while the model is not live.
 */
#include "Nationsmodel.h"

#include "Listfilter.h"
#include "Mobavail.h"
#include "Mobfields.h"
#include "Mobpaths.h"
#include "Reftables.h"

#include <QFont>
#include <QMetaObject>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace vz {

namespace {

// Indexed by element minus one for fields with seven elements, so the order must be that of the
// elements and there must be seven entries.
const char* const FacingNames[] = {"Hull Front",  "Hull Side",   "Hull Rear", "Turret Front",
                                   "Turret Side", "Turret Rear", "Top"};

template<typename Rec>
std::vector<TNationsColumn> ColumnsOf()
{
    // Mob is column 0 and the number column 1, so field columns begin at 2. A column's place is
    // not its field index plus 2 once an array has come before it, which is why each column stores
    // its own Field.
    std::vector<TNationsColumn> out;
    out.push_back({QStringLiteral("Mob"), {}, TColumnShow::Mob});
    out.push_back({QStringLiteral("Number"), {}, TColumnShow::Number});
    const auto fields = FieldsOf<Rec>();
    for (int i = 0; i < int(fields.size()); ++i) {
        const TFieldDef<Rec>& f = fields[size_t(i)];
        TColumnShow show = TColumnShow::Value;
        // The first match wins: a name, year or code is shown as such before the field's reference
        // is looked at, and what matches nothing stays a plain number.
        if (f.IsName())
            show = TColumnShow::Name;
        else if (f.IsYear())
            show = TColumnShow::Year;
        else if (f.Kind == TFieldKind::Code)
            show = TColumnShow::Code;
        else if (f.Ref == TRefTarget::Weapon)
            show = TColumnShow::Weapon;
        else if (f.Ref == TRefTarget::Member)
            show = TColumnShow::Member;
        const QString name = QString::fromLatin1(f.Name);
        if (f.Count == 1) {
            out.push_back({name, {}, show, i, 1});
            continue;
        }
        // Elements count from 1 in the title, in the hint and in Element. A field X with seven
        // elements gives X1 with the hint "Hull Front" up to X7 with "Top".
        for (int k = 1; k <= f.Count; ++k) {
            QString hint;
            if (f.Count == 7)
                hint = QString::fromLatin1(FacingNames[k - 1]);
            else if (f.Flags & PerWeaponSlot)
                hint = QStringLiteral("Weapon slot %1").arg(k);
            else
                hint = QStringLiteral("Slot %1").arg(k);
            out.push_back({name + QString::number(k), hint, show, i, k});
        }
    }
    return out;
}

template<typename Rec>
const Rec& RecordOf(const TMobData& doc, int rec);
template<>
const TUnitRec& RecordOf<TUnitRec>(const TMobData& doc, int rec)
{
    return doc.Units[rec];
}
template<>
const TWeaponRec& RecordOf<TWeaponRec>(const TMobData& doc, int rec)
{
    return doc.Weapons[rec];
}
template<>
const TFormationRec& RecordOf<TFormationRec>(const TMobData& doc, int rec)
{
    return doc.Formations[rec];
}

// The highest record number of a kind, not one past it: Refresh counts from 1 up to and including
// it, and tables indexed by record number need one entry more.
int RecordCount(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Unit: return MaxUnits;
    case TRecordKind::Weapon: return MaxWeapons;
    case TRecordKind::Formation: return MaxFormations;
    }
    return 0;
}

// Gives a reference into doc, so it must not be kept after the document goes. The record number is
// not checked here.
const TMobName& NameOf(const TMobData& doc, TRecordKind kind, int rec)
{
    switch (kind) {
    case TRecordKind::Unit: return doc.Units[rec].Name;
    case TRecordKind::Weapon: return doc.Weapons[rec].Name;
    case TRecordKind::Formation: break;
    }
    return doc.Formations[rec].Name;
}

// The raw value of column c (a field element) of a record.
template<typename Rec>
unsigned RawOf(const TMobData& doc, int rec, const TNationsColumn& col)
{
    const TFieldDef<Rec>& f = FieldsOf<Rec>()[size_t(col.Field)];
    return f.Get(RecordOf<Rec>(doc, rec), col.Element);
}

// Picks the record type that matches kind. The column must have a field: Mob and Number carry
// Field -1, which would index far outside the table, so callers switch on Show before they come
// here.
unsigned Raw(const TMobData& doc, TRecordKind kind, int rec, const TNationsColumn& col)
{
    switch (kind) {
    case TRecordKind::Unit: return RawOf<TUnitRec>(doc, rec, col);
    case TRecordKind::Weapon: return RawOf<TWeaponRec>(doc, rec, col);
    case TRecordKind::Formation: break;
    }
    return RawOf<TFormationRec>(doc, rec, col);
}

// Needs a column with a field, as Raw does; NationsCellText asks only for Code columns.
TCodeTable CodeTableOf(TRecordKind kind, const TNationsColumn& col)
{
    switch (kind) {
    case TRecordKind::Unit: return UnitFields()[size_t(col.Field)].Code;
    case TRecordKind::Weapon: return WeaponFields()[size_t(col.Field)].Code;
    case TRecordKind::Formation: break;
    }
    return FormationFields()[size_t(col.Field)].Code;
}

// Compares names as the Latin-1 bytes they are.
int CompareBytes(const QByteArray& a, const QByteArray& b)
{
    // The common length is compared first, then the shorter name goes first: "T-72" against
    // "T-72A" ties over 4 bytes and gives 4 - 5 = -1. memcmp takes bytes as unsigned, so accented
    // letters sort after plain ASCII ones.
    const int n = std::min(a.size(), b.size());
    const int c = n ? std::memcmp(a.constData(), b.constData(), size_t(n)) : 0;
    return c ? c : int(a.size() - b.size());
}

} // namespace

const std::vector<TNationsColumn>& NationsColumns(TRecordKind kind)
{
    // Each list is built on the first call and then lives as long as the program, so callers may
    // hold references to it and its columns.
    static const std::vector<TNationsColumn> units = ColumnsOf<TUnitRec>();
    static const std::vector<TNationsColumn> weapons = ColumnsOf<TWeaponRec>();
    static const std::vector<TNationsColumn> formations = ColumnsOf<TFormationRec>();
    switch (kind) {
    case TRecordKind::Unit: return units;
    case TRecordKind::Weapon: return weapons;
    case TRecordKind::Formation: break;
    }
    return formations;
}

int NationsColumnOf(TRecordKind kind, const QString& title)
{
    const auto& cols = NationsColumns(kind);
    // The match is exact, including case, and the first column with the title wins.
    for (int c = 0; c < int(cols.size()); ++c)
        if (cols[size_t(c)].Title == title)
            return c;
    return -1;
}

QString NationsMobText(int mob) { return MobShortName(mob) + QStringLiteral(" - ") + NationName(mob); }

std::optional<unsigned> NationsCellNumber(const TMobData& doc, int mob, TRecordKind kind, int rec, int c)
{
    // The column number c is not checked, so it must come from NationsColumns of the same kind.
    const TNationsColumn& col = NationsColumns(kind)[size_t(c)];
    switch (col.Show) {
    case TColumnShow::Mob: return unsigned(mob);
    case TColumnShow::Number: return unsigned(rec);
    case TColumnShow::Value: return Raw(doc, kind, rec, col);
    // The field holds years since 1900: a stored 91 gives 1991. The sort uses the same sum as the
    // text shows.
    case TColumnShow::Year: return Raw(doc, kind, rec, col) + 1900;
    // Code, weapon, member and name columns have no number here, even where a number is stored;
    // SortRows sorts those by their text.
    default: return std::nullopt;
    }
}

QString NationsCellText(const TMobData& doc, int mob, TRecordKind kind, int rec, int c)
{
    const TNationsColumn& col = NationsColumns(kind)[size_t(c)];
    switch (col.Show) {
    case TColumnShow::Mob: return NationsMobText(mob);
    // Padded with zeros to three digits, so record 7 reads "007"; CompareHeading writes numbers
    // the same way.
    case TColumnShow::Number: return QStringLiteral("%1").arg(rec, 3, 10, QLatin1Char('0'));
    case TColumnShow::Name: return NameOf(doc, kind, rec).ToQString();
    case TColumnShow::Value: return QString::number(Raw(doc, kind, rec, col));
    case TColumnShow::Year: return QString::number(Raw(doc, kind, rec, col) + 1900);
    case TColumnShow::Code: return CodeText(CodeTableOf(kind, col), Raw(doc, kind, rec, col));
    case TColumnShow::Weapon: {
        const unsigned w = Raw(doc, kind, rec, col);
        // Weapon records count from 1, so 0 stands for an empty slot and shows as an empty cell.
        if (w == 0)
            return {};
        // The range test must come first, as it keeps a number above MaxWeapons from being used as
        // an index. A number with no usable weapon behind it is shown as it is, so the stored
        // value stays visible.
        if (w > unsigned(MaxWeapons) || doc.Weapons[int(w)].IsEmpty())
            return QString::number(w);
        return doc.Weapons[int(w)].Name.ToQString();
    }
    case TColumnShow::Member: {
        const unsigned v = Raw(doc, kind, rec, col);
        const TSlotKind k = SlotKind(v);
        if (k == TSlotKind::Empty)
            return {};
        // A value that is neither empty, a unit nor a formation is shown as its raw number instead
        // of being hidden.
        if (k == TSlotKind::Nothing)
            return QString::number(v);
        // Units and formations share one range of values. A unit's value is its number, while a
        // formation's lies SubFormationBase higher: SubFormationBase + 12 means formation 12.
        const int n = k == TSlotKind::Unit ? int(v) : int(v) - SubFormationBase;
        return SlotStepText(doc, TSlotStep {col.Element, k, n});
    }
    }
    return {};
}

unsigned NationsClassOf(const TMobData& doc, TRecordKind kind, int rec)
{
    // The value has to be one of the codes NationsClassChoices offers for the kind, or no choice
    // of the class filter will match the record.
    switch (kind) {
    case TRecordKind::Unit: return doc.Units[rec].ClassId;
    case TRecordKind::Weapon: return doc.Weapons[rec].WpnClass;
    case TRecordKind::Formation: break;
    }
    return doc.Formations[rec].Category;
}

std::vector<std::pair<unsigned, QString>> NationsClassChoices(TRecordKind kind)
{
    std::vector<std::pair<unsigned, QString>> out;
    switch (kind) {
    case TRecordKind::Unit:
        for (int c = 0; c < UnitClassCount; ++c)
            out.emplace_back(unsigned(c), UnitClassName(c));
        break;
    case TRecordKind::Weapon:
        // The weapon range includes its last code, whereas unit codes run from 0 to UnitClassCount
        // - 1.
        for (int c = WeaponClassFirst; c <= WeaponClassLast; ++c)
            out.emplace_back(unsigned(c), WeaponClassName(c));
        break;
    case TRecordKind::Formation:
        // The page codes have a gap: 10 follows 4, so a page's place in this list is not its code.
        // The code travels in the pair for that reason.
        for (int c : {0, 1, 2, 3, 4, 10})
            out.emplace_back(unsigned(c), FormationPageName(c));
        break;
    }
    return out;
}

// Keeps a reference to index, which must outlive the model. Passing this as the connections'
// context ends them when the model is destroyed.
TNationsModel::TNationsModel(const TFolderIndex& index, TRecordKind kind, QObject* parent)
    : QAbstractTableModel(parent), index_(index), kind_(kind)
{
    // Many mobs change at once when the folder is taken: the rows are taken once after.
    connect(&index_, &TFolderIndex::MobChanged, this, [this] { Follow(); });
    connect(&index_, &TFolderIndex::RecordChanged, this, [this](int mob, TRecordKind kind, int n) {
        if (!live_) {
            stale_ = true;
            return;
        }
        const TMobData* doc = index_.Mob(mob);
        const int row = RowOf({mob, n});
        // One row is repainted in place only when the record is still named, is shown and no year
        // filter is set. A record just named, just emptied or hidden by the filter goes on to
        // Follow, because the set of rows may change.
        const bool named = doc && !NameOf(*doc, kind, n).IsEmpty();
        if (kind == kind_ && filter_.Year == 0 && named == (row >= 0) && row >= 0) {
            emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
            return;
        }
        // AvailableIn works from the whole mob, so under a year filter a change to a record of
        // another kind may also change which rows pass.
        if (kind == kind_ || filter_.Year != 0) {
            Follow();
            return;
        }
        // A weapon's or unit's name shown in this kind's columns.
        if (!shown_.empty())
            emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
    });
    Refresh();
}

void TNationsModel::SetLive(bool live)
{
    live_ = live;
    // Refresh clears stale_ itself, and it would only set the mark again if live_ were not set
    // first. A model that missed nothing keeps its rows untouched.
    if (live_ && stale_)
        Refresh();
}

void TNationsModel::Follow()
{
    if (!live_) {
        stale_ = true;
        return;
    }
    // One Refresh is already waiting in the event loop and will read the index as it is then, so
    // 30 changes in a row cost one pass, not 30.
    if (following_)
        return;
    following_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before Refresh, so a change reported while it runs queues another pass
            // instead of being lost. If the model stopped being live in the meantime, Refresh only
            // marks it stale.
            following_ = false;
            Refresh();
        },
        Qt::QueuedConnection);
}

void TNationsModel::Refresh()
{
    if (!live_) {
        stale_ = true;
        return;
    }
    stale_ = false;
    all_.clear();
    const int count = RecordCount(kind_);
    // Going by mob and then by number gives all_ the order Arrange vouches for when it calls
    // SortRows, provided Mobs() lists the mobs in ascending order.
    for (int mob : index_.Mobs()) {
        const TMobData* doc = index_.Mob(mob);
        if (!doc)
            continue;
        // Records count from 1. One without a name is taken as unused and gets no row.
        for (int r = 1; r <= count; ++r)
            if (!NameOf(*doc, kind_, r).IsEmpty())
                all_.push_back({mob, r});
    }
    Arrange();
}

void TNationsModel::SetFilter(const TNationsFilter& filter)
{
    if (filter == filter_)
        return;
    filter_ = filter;
    if (!live_) {
        stale_ = true;
        return;
    }
    // The filter does not touch all_, so arranging it again is enough and the index need not be
    // walked for names.
    Arrange();
}

bool TNationsModel::Accepts(const TRecordKey& key, const TMobData& doc,
                            const std::vector<std::vector<bool>>& available) const
{
    // This test must stay ahead of the year test: with a mob chosen, Arrange fills the
    // availability marks for that mob only, and those of the others are empty vectors that must
    // not be indexed.
    if (filter_.Mob >= 0 && key.Mob != filter_.Mob)
        return false;
    if (filter_.Class >= 0 && NationsClassOf(doc, kind_, key.Record) != unsigned(filter_.Class))
        return false;
    if (filter_.Year != 0 && !available[size_t(key.Mob)][size_t(key.Record)])
        return false;
    return FilterMatches(filter_.Find, key.Record, NameOf(doc, kind_, key.Record));
}

void TNationsModel::Arrange()
{
    std::vector<std::vector<bool>> available;
    // Availability is worked out once per mob and turned into marks by record number, so Accepts
    // needs one lookup per row instead of a search through the list.
    if (filter_.Year != 0) {
        available.resize(MaxMobNumber + 1);
        for (int mob : index_.Mobs()) {
            const TMobData* doc = index_.Mob(mob);
            if (!doc || (filter_.Mob >= 0 && mob != filter_.Mob))
                continue;
            const TAvailableRecords a = AvailableIn(*doc, filter_.Year);
            const std::vector<int>& list = kind_ == TRecordKind::Unit ? a.Units
                : kind_ == TRecordKind::Weapon                        ? a.Weapons
                                                                      : a.Formations;
            std::vector<bool>& marks = available[size_t(mob)];
            // One entry more than the record count, so that the highest number has a place; entry
            // 0 stays false.
            marks.assign(size_t(RecordCount(kind_) + 1), false);
            for (int n : list)
                marks[size_t(n)] = true;
        }
    }
    // Each mob's document is looked up once here, not once per row. Mobs without one stay null and
    // their rows are dropped below.
    std::array<const TMobData*, MaxMobNumber + 1> docs {};
    for (int mob : index_.Mobs())
        docs[size_t(mob)] = index_.Mob(mob);
    std::vector<TRecordKey> rows;
    rows.reserve(all_.size());
    for (const TRecordKey& key : all_)
        if (const TMobData* doc = docs[size_t(key.Mob)]; doc && Accepts(key, *doc, available))
            rows.push_back(key);
    bool natural = true;
    if (sortColumn_ >= 0)
        natural = SortRows(rows, sortColumn_, sortOrder_, true);
    // Only the mob and record numbers are compared, so equal rows may still hold changed values
    // and need dataChanged.
    if (rows == shown_) {
        // The same rows in the same order (a mob taken again, values changed): the
        // views keep their selection and place.
        natural_ = natural;
        if (!shown_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    shown_ = std::move(rows);
    natural_ = natural;
    endResetModel();
}

bool TNationsModel::SortRows(std::vector<TRecordKey>& rows, int column, Qt::SortOrder order, bool inOrder) const
{
    const TNationsColumn& col = NationsColumns(kind_)[size_t(column)];
    // Ascending by mob is the only sort counted as leaving the natural order. Any other returns
    // false even if no row happened to move, which costs at most one extra sort later.
    const bool natural = order == Qt::AscendingOrder && col.Show == TColumnShow::Mob;
    // Rows start in mob and number order, so equal values keep it.
    if (!inOrder)
        std::sort(rows.begin(), rows.end(), [](const TRecordKey& a, const TRecordKey& b) {
            return a.Mob != b.Mob ? a.Mob < b.Mob : a.Record < b.Record;
        });
    if (natural)
        return true;
    std::array<const TMobData*, MaxMobNumber + 1> docs {};
    for (int mob : index_.Mobs())
        docs[size_t(mob)] = index_.Mob(mob);
    // Places are sorted instead of rows, so each key is worked out once and stays put. Keys 5, 3,
    // 5 give the places 1, 0, 2 ascending and 0, 2, 1 descending.
    std::vector<size_t> places(rows.size());
    std::iota(places.begin(), places.end(), size_t(0));
    const bool down = order == Qt::DescendingOrder;
    if (col.Numeric() || col.Show == TColumnShow::Mob) {
        std::vector<unsigned> keys(rows.size());
        // The optional always holds a number here: the numeric columns and Mob are just the ones
        // NationsCellNumber answers.
        for (size_t i = 0; i < rows.size(); ++i)
            keys[i] = *NationsCellNumber(*docs[size_t(rows[i].Mob)], rows[i].Mob, kind_, rows[i].Record, column);
        // Descending swaps the operands instead of reversing the result, so equal keys keep their
        // order. Mob 11 records 1 and 2 and mob 12 record 1 become 12/1, 11/1, 11/2.
        std::stable_sort(places.begin(), places.end(),
                         [&](size_t a, size_t b) { return down ? keys[b] < keys[a] : keys[a] < keys[b]; });
    } else {
        std::vector<QByteArray> keys(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            keys[i] =
                NationsCellText(*docs[size_t(rows[i].Mob)], rows[i].Mob, kind_, rows[i].Record, column).toLatin1();
        std::stable_sort(places.begin(), places.end(), [&](size_t a, size_t b) {
            return down ? CompareBytes(keys[b], keys[a]) < 0 : CompareBytes(keys[a], keys[b]) < 0;
        });
    }
    std::vector<TRecordKey> sorted(rows.size());
    for (size_t i = 0; i < places.size(); ++i)
        sorted[i] = rows[places[i]];
    rows = std::move(sorted);
    return false;
}

void TNationsModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Stored before the early return below, because Arrange sorts by these again after each
    // refresh or filter change.
    sortColumn_ = column;
    sortOrder_ = order;
    // Mob order is the rows' own order: nothing to do when they are in it.
    if (natural_ && order == Qt::AscendingOrder && NationsColumns(kind_)[size_t(column)].Show == TColumnShow::Mob)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after layoutAboutToBeChanged, since views may make persistent indexes in answer to it.
    // The keys must be noted while shown_ still has the old order, for row numbers mean nothing
    // after the sort.
    const QModelIndexList before = persistentIndexList();
    std::vector<TRecordKey> keysBefore;
    keysBefore.reserve(size_t(before.size()));
    for (const QModelIndex& i : before)
        keysBefore.push_back(shown_[size_t(i.row())]);
    natural_ = SortRows(shown_, column, order, natural_);
    // Finds the same records in their new rows, so that selection and current cell stay with the
    // record and not with the row number.
    const std::vector<int> rows = RowsOf(keysBefore);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.push_back(rows[size_t(i)] < 0 ? QModelIndex() : index(rows[size_t(i)], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<int> TNationsModel::RowsOf(const std::vector<TRecordKey>& keys) const
{
    // A table with 256 places per mob: mob 11, record 12 is at 11 * 256 + 12 = 2828. One pass over
    // the rows then answers any number of keys, where RowOf searches anew for each.
    std::vector<int> at(size_t(MaxMobNumber + 1) * 256, -1);
    for (size_t r = 0; r < shown_.size(); ++r)
        at[size_t(shown_[r].Mob) * 256 + size_t(shown_[r].Record)] = int(r);
    std::vector<int> out;
    out.reserve(keys.size());
    // Keys may come from outside the model, so numbers beyond the table give -1 instead of being
    // looked up.
    for (const TRecordKey& k : keys)
        out.push_back(k.Mob >= 0 && k.Mob <= MaxMobNumber && k.Record >= 0 && k.Record < 256
                          ? at[size_t(k.Mob) * 256 + size_t(k.Record)]
                          : -1);
    return out;
}

int TNationsModel::RowOf(const TRecordKey& key) const
{
    const auto it = std::find(shown_.begin(), shown_.end(), key);
    return it == shown_.end() ? -1 : int(it - shown_.begin());
}

int TNationsModel::MobsShown() const
{
    // Marks the mobs by number, so the count is right in whatever order the rows are sorted.
    std::array<bool, MaxMobNumber + 1> seen {};
    for (const TRecordKey& k : shown_)
        seen[size_t(k.Mob)] = true;
    return int(std::count(seen.begin(), seen.end(), true));
}

QString TNationsModel::CountText() const
{
    const int n = rowCount();
    const int m = MobsShown();
    return QStringLiteral("%1 %2 of %3 %4 shown")
        .arg(n)
        .arg(n == 1 ? QStringLiteral("record") : QStringLiteral("records"))
        .arg(m)
        .arg(m == 1 ? QStringLiteral("mob") : QStringLiteral("mobs"));
}

int TNationsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }

int TNationsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(NationsColumns(kind_).size());
}

QVariant TNationsModel::data(const QModelIndex& i, int role) const
{
    if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnCount())
        return {};
    const TRecordKey& key = shown_[size_t(i.row())];
    const TMobData* doc = index_.Mob(key.Mob);
    // A mob may have left the index while the queued Refresh is still waiting; its rows stay blank
    // until then.
    if (!doc)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return NationsCellText(*doc, key.Mob, kind_, key.Record, i.column());
    case Qt::TextAlignmentRole:
        if (NationsColumns(kind_)[size_t(i.column())].Numeric())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant TNationsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers go to the base class, which numbers them by place from 1, not by record.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TNationsColumn& col = NationsColumns(kind_)[size_t(section)];
    switch (role) {
    case Qt::DisplayRole: return col.Title;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: return col.Hint.isEmpty() ? QVariant() : QVariant(col.Hint);
    default: return {};
    }
}

QString CompareHeading(const TFolderIndex& index, TRecordKind kind, const TRecordKey& key)
{
    const QString head =
        MobShortName(key.Mob) + QLatin1Char(' ') + QStringLiteral("%1").arg(key.Record, 3, 10, QLatin1Char('0'));
    const TMobData* doc = index.Mob(key.Mob);
    if (!doc || NameOf(*doc, kind, key.Record).IsEmpty())
        return head;
    return head + QStringLiteral(" - ") + NameOf(*doc, kind, key.Record).ToQString();
}

std::vector<TCompareRow> CompareRows(const TFolderIndex& index, TRecordKind kind, const std::vector<TRecordKey>& keys)
{
    const auto& cols = NationsColumns(kind);
    std::vector<TCompareRow> rows;
    for (int c = 0; c < int(cols.size()); ++c) {
        // The record number is left out because CompareHeading already puts it in the column's
        // heading.
        if (cols[size_t(c)].Show == TColumnShow::Number)
            continue;
        TCompareRow row;
        row.Field = cols[size_t(c)].Title;
        if (!cols[size_t(c)].Hint.isEmpty())
            row.Field += QStringLiteral(" (") + cols[size_t(c)].Hint + QLatin1Char(')');
        for (const TRecordKey& key : keys) {
            const TMobData* doc = index.Mob(key.Mob);
            // A missing record adds an empty text, not nothing, so that Values keeps one entry per
            // key and the columns stay in line.
            const bool there = doc && !NameOf(*doc, kind, key.Record).IsEmpty();
            row.Values << (there ? NationsCellText(*doc, key.Mob, kind, key.Record, c) : QString());
        }
        // Comparing with the first text is enough: A, A, B differs at the third. An empty text
        // counts like any other, so a record that is gone marks the rows where another has text.
        // Without keys the loop does not run and front() is not called.
        for (const QString& v : row.Values)
            row.Differs = row.Differs || v != row.Values.front();
        rows.push_back(std::move(row));
    }
    return rows;
}

TCompareModel::TCompareModel(const TFolderIndex& index, TRecordKind kind, std::vector<TRecordKey> keys, QObject* parent)
    : QAbstractTableModel(parent), index_(index), kind_(kind), keys_(std::move(keys))
{
    connect(&index_, &TFolderIndex::MobChanged, this, [this](int mob) {
        for (const TRecordKey& k : keys_)
            if (k.Mob == mob)
                return Refresh();
    });
    // The kind and number of the changed record are ignored, because a unit's row may show a
    // weapon's name and a formation's row a unit's. Returning at the first match gives one rebuild
    // even if several keys share the mob.
    connect(&index_, &TFolderIndex::RecordChanged, this, [this](int mob, TRecordKind, int) {
        for (const TRecordKey& k : keys_)
            if (k.Mob == mob)
                return Refresh();
    });
    rows_ = CompareRows(index_, kind_, keys_);
}

void TCompareModel::Refresh()
{
    beginResetModel();
    rows_ = CompareRows(index_, kind_, keys_);
    endResetModel();
    // The headings are not kept in rows_ but read from the index, and they hold record names that
    // may have changed too.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TCompareModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int TCompareModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(keys_.size()); }

QVariant TCompareModel::data(const QModelIndex& i, int role) const
{
    if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnCount())
        return {};
    const TCompareRow& row = rows_[size_t(i.row())];
    switch (role) {
    // Values has one text per key and columnCount is the number of keys, so the checked column is
    // a valid index.
    case Qt::DisplayRole: return row.Values[i.column()];
    case Qt::AccessibleTextRole:
        return row.Field + QStringLiteral(": ") + row.Values[i.column()] +
            (row.Differs ? QStringLiteral(", differs") : QString());
    case Qt::FontRole:
        if (row.Differs) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

QVariant TCompareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        // The heading is made on each request, so it follows a renamed record.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return CompareHeading(index_, kind_, keys_[size_t(section)]);
        return {};
    }
    if (orientation == Qt::Vertical && section >= 0 && section < rowCount()) {
        const TCompareRow& row = rows_[size_t(section)];
        switch (role) {
        // The mark goes into the displayed label only; the accessible text says it in words
        // instead.
        case Qt::DisplayRole: return row.Differs ? QString(DiffersMark) + QLatin1Char(' ') + row.Field : row.Field;
        case Qt::AccessibleTextRole: return row.Differs ? row.Field + QStringLiteral(", differs") : row.Field;
        case Qt::FontRole:
            if (row.Differs) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default: return {};
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vz
