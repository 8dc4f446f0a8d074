#pragma once
// The Nations window's tables without widgets: one row per named record of one kind
// in every mob of a folder index, a column per field element, the window's filters,
// its sort, and the side by side comparison of chosen records. Qt Core and Gui only.
#include "Folderindex.h"
#include "Mobdoc.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vz {

// What a column shows.
enum class TColumnShow : uint8_t {
    Mob, // "MOB11 - USSR/CIS/Russia", sorted by number
    Number, // the record's number
    Name, // the record's name
    Value, // a plain number
    Year, // a stored year shown as the year (+1900)
    Code, // a code shown as its reference table's text
    Weapon, // a unit's weapon slot: the weapon's name in that mob
    Member, // a formation slot: "unit 045 - BMP-2"
};

struct TNationsColumn {
    QString Title; // "Cost", "SteelArmour1", "Wpn2"
    QString Hint; // the facing or slot an array element stands for; empty for others
    TColumnShow Show = TColumnShow::Value;
    int Field = -1; // index into the kind's field table; -1 for Mob and Number
    int Element = 1; // 1-based element of an array field
    bool Numeric() const
    {
        return Show == TColumnShow::Value || Show == TColumnShow::Year || Show == TColumnShow::Number;
    }
};

// The columns of a kind: Mob, number, name, then every field element in table order.
const std::vector<TNationsColumn>& NationsColumns(TRecordKind kind);
// The column titled title; -1 when there is none.
int NationsColumnOf(TRecordKind kind, const QString& title);

// "MOB11 - USSR/CIS/Russia".
QString NationsMobText(int mob);
// The text of column c for record rec of kind in mob (as the table shows it).
QString NationsCellText(const TMobData& doc, int mob, TRecordKind kind, int rec, int c);
// The number of a numeric column; nothing for a text column.
std::optional<unsigned> NationsCellNumber(const TMobData& doc, int mob, TRecordKind kind, int rec, int c);

// The class (units, weapons) or page (formations) of a record, and the reference
// table's choices for the kind: code and text, in code order.
unsigned NationsClassOf(const TMobData& doc, TRecordKind kind, int rec);
std::vector<std::pair<unsigned, QString>> NationsClassChoices(TRecordKind kind);

struct TNationsFilter {
    QString Find; // a name part or a number, as the mob window's find field takes it
    int Year = 0; // 0: any; else records available in that year
    int Class = -1; // -1: any; else the class or page code
    int Mob = -1; // -1: any; else that mob only
    friend bool operator==(const TNationsFilter&, const TNationsFilter&) = default;
};

struct TRecordKey {
    int Mob = 0;
    int Record = 0;
    friend bool operator==(const TRecordKey&, const TRecordKey&) = default;
};

// The rows of one kind over an index, as filtered and sorted. It follows the index:
// a mob that changed, came or went is taken again at once (and read from nothing
// but the index). Views see a reset then; sorting moves the rows (layoutChanged).
class TNationsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TNationsModel(const TFolderIndex& index, TRecordKind kind, QObject* parent = nullptr);

    TRecordKind Kind() const { return kind_; }
    const TFolderIndex& Index() const { return index_; }

    void SetFilter(const TNationsFilter& filter);
    const TNationsFilter& Filter() const { return filter_; }
    // Takes every record from the index again, keeping the filter and the sort.
    void Refresh();
    // A model no view shows now (a page not on top) takes nothing from the index until
    // it is live again; it then catches up at once. Live when made.
    void SetLive(bool live);
    bool Live() const { return live_; }

    TRecordKey KeyAt(int row) const { return shown_[size_t(row)]; }
    // The row showing key; -1 when it is not shown.
    int RowOf(const TRecordKey& key) const;
    // The rows of many keys at once (-1 for one not shown).
    std::vector<int> RowsOf(const std::vector<TRecordKey>& keys) const;
    // Rows before filtering, and the number of mobs the shown rows come from.
    int AllCount() const { return int(all_.size()); }
    int MobsShown() const;
    // "N records of M mobs shown".
    QString CountText() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Numbers as numbers, texts in Latin-1 order; equal values keep mob and number order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int SortColumn() const { return sortColumn_; }

private:
    bool Accepts(const TRecordKey& key, const TMobData& doc, const std::vector<std::vector<bool>>& available) const;
    void Arrange();
    // Sorts rows (inOrder: they are in mob and number order now) by column; true when
    // that leaves them in mob and number order.
    bool SortRows(std::vector<TRecordKey>& rows, int column, Qt::SortOrder order, bool inOrder) const;
    void Follow();

    const TFolderIndex& index_;
    TRecordKind kind_;
    TNationsFilter filter_;
    std::vector<TRecordKey> all_; // every named record, by mob then number
    std::vector<TRecordKey> shown_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool following_ = false;
    bool live_ = true;
    bool stale_ = false; // not live when the index or the filter changed
    bool natural_ = true; // shown_ is in mob and number order
};

// One row of a comparison: a field element, the chosen records' texts, and whether
// they are not all the same.
struct TCompareRow {
    QString Field;
    QStringList Values;
    bool Differs = false;
};
// "MOB11 012 - T-72A"; "MOB11 012" once the record is gone.
QString CompareHeading(const TFolderIndex& index, TRecordKind kind, const TRecordKey& key);
// One row per field element (the name first); a record no longer there shows empty texts.
std::vector<TCompareRow> CompareRows(const TFolderIndex& index, TRecordKind kind, const std::vector<TRecordKey>& keys);

// The comparison as a table: a column per record, a row per field. Differing rows are
// bold, their field name carries a mark, and their accessible text says "differs".
// It follows the index.
class TCompareModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TCompareModel(const TFolderIndex& index, TRecordKind kind, std::vector<TRecordKey> keys, QObject* parent = nullptr);
    static constexpr QChar DiffersMark = QChar(0x2260); // not equal sign
    const std::vector<TCompareRow>& Rows() const { return rows_; }
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TFolderIndex& index_;
    TRecordKind kind_;
    std::vector<TRecordKey> keys_;
    std::vector<TCompareRow> rows_;
};

} // namespace vz
