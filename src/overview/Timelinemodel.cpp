/*
 * Keeps the rows of one timeline page in step with the document while telling views as little as
 * possible. Both document signals lead to Refresh, which builds all rows and the axis anew and
 * compares them with the stored ones. Other records or groups mean a reset, a moved axis reports
 * all rows, and otherwise only rows that differ are reported. Views read the stored rows through
 * data; the hint also looks into the document, which the model does not own.
 */
#include "Timelinemodel.h"

#include "Reftables.h"

namespace vz {

namespace {

// A hint names at most this many missing members, then how many more there are.
constexpr int HintMembers = 10;

bool SameRow(const TTimelineRow& a, const TTimelineRow& b)
{
    // Compares every field of TTimelineRow. A field added there must be added here too, or a
    // change in it alone would not be reported to the views.
    return a.Heading == b.Heading && a.Label == b.Label && a.Group == b.Group && a.Number == b.Number &&
        a.Years == b.Years && a.Missing == b.Missing && a.MissingText == b.MissingText && a.Problem == b.Problem;
}

// Whether the same rows stand in the same places (only their contents may differ).
bool SameShape(const std::vector<TTimelineRow>& a, const std::vector<TTimelineRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Heading != b[i].Heading || a[i].Number != b[i].Number || a[i].Group != b[i].Group)
            return false;
    return true;
}

} // namespace

TTimelineModel::TTimelineModel(TMobDocument& doc, TTimelineKind kind, QObject* parent)
    : QAbstractListModel(parent)
    , doc_(&doc)
    , kind_(kind)
    , rows_(TimelineRows(doc.Data(), kind))
    , axis_(TimelineAxis(doc.Data()))
{
    // A unit's change can change formation rows too (a member's years): both pages
    // work their rows out again on every change, and report only what differs.
    connect(&doc, &TMobDocument::RecordChanged, this, &TTimelineModel::Refresh);
    connect(&doc, &TMobDocument::AllChanged, this, &TTimelineModel::Refresh);
}

int TTimelineModel::RowOf(int number) const
{
    // Headings carry number 0, so without the Heading test a search for 0 would find the first
    // heading.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].Heading && rows_[i].Number == number)
            return int(i);
    return -1;
}

void TTimelineModel::Refresh()
{
    if (!doc_)
        return;
    std::vector<TTimelineRow> rows = TimelineRows(doc_->Data(), kind_);
    const TYearAxis axis = TimelineAxis(doc_->Data());
    const bool axisMoved = axis.First != axis_.First || axis.Last != axis_.Last;
    if (!SameShape(rows, rows_)) {
        beginResetModel();
        rows_ = std::move(rows);
        axis_ = axis;
        endResetModel();
        reported_ += int(rows_.size());
        if (axisMoved)
            emit AxisChanged();
        return;
    }
    // The new rows and axis are in place before a signal goes out, because views may read them
    // back while handling it. The old rows are kept only for the comparison below.
    std::vector<TTimelineRow> old = std::move(rows_);
    rows_ = std::move(rows);
    axis_ = axis;
    if (axisMoved) {
        // Every bar stands somewhere else now.
        emit AxisChanged();
        // Without rows the last index would be that of row -1.
        if (!rows_.empty())
            emit dataChanged(index(0), index(int(rows_.size()) - 1));
        reported_ += int(rows_.size());
        return;
    }
    // SameShape has held by now, so old[i] and rows_[i] stand for the same record or heading.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!SameRow(old[i], rows_[i])) {
            emit dataChanged(index(int(i)), index(int(i)));
            ++reported_;
        }
}

int TTimelineModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

Qt::ItemFlags TTimelineModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A heading can be passed over but not chosen.
    return Row(index.row()).Heading ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant TTimelineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const TTimelineRow& row = Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return TimelineRowText(row);
    case Qt::ToolTipRole: return Hint(row);
    case NumberRole: return row.Number;
    case HeadingRole: return row.Heading;
    default: return {};
    }
}

QString TTimelineModel::Hint(const TTimelineRow& row) const
{
    // A heading has no record to look up, and doc_ turns null once the document is destroyed.
    if (row.Heading || !doc_)
        return row.Label;
    const TMobData& mob = doc_->Data();
    QStringList lines {row.Label};
    if (kind_ == TTimelineKind::Units)
        lines << QStringLiteral("Class: ") + UnitClassName(mob.Units[row.Number].ClassId);
    else
        lines << QStringLiteral("Page: ") + FormationPageName(mob.Formations[row.Number].Category);
    lines << QStringLiteral("Years: %1 to %2").arg(row.Years.From).arg(row.Years.Until);
    if (!row.Problem.isEmpty())
        lines << row.Problem.left(1).toUpper() + row.Problem.mid(1);
    // The cost is not part of the row, so a change to it alone reports nothing. Reading it from
    // the document each time keeps the hint current all the same.
    if (kind_ == TTimelineKind::Units)
        lines << QStringLiteral("Cost: %1").arg(mob.Units[row.Number].Cost);
    for (int i = 0; i < row.MissingText.size() && i < HintMembers; ++i)
        lines << row.MissingText[i];
    // With 13 members missing, ten are listed and the last line reads "and 3 more".
    if (row.MissingText.size() > HintMembers)
        lines << QStringLiteral("and %1 more").arg(row.MissingText.size() - HintMembers);
    return lines.join(QLatin1Char('\n'));
}

} // namespace vz
