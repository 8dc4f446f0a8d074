#pragma once
// The rows of a mob's timeline as a list model over its document: one page (units or
// formations), headings and records as the drawing unit makes them. It follows the
// document at once: after a change it works out the rows again and reports only the
// rows that differ, so a view repaints just those; when the rows come and go (a
// record named or emptied, moved to another class) or the axis grows, it resets.
// No widgets: the window's view and delegate sit on top of it.
#include "Mobdoc.h"
#include "Timelinedraw.h"

#include <QAbstractListModel>
#include <QPointer>

#include <vector>

namespace vz {

class TTimelineModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum TRole {
        NumberRole = Qt::UserRole + 1, // the record's number; 0 for a heading
        HeadingRole, // true for a group heading
    };

    TTimelineModel(TMobDocument& doc, TTimelineKind kind, QObject* parent = nullptr);

    TTimelineKind Kind() const { return kind_; }
    const std::vector<TTimelineRow>& Rows() const { return rows_; }
    const TTimelineRow& Row(int r) const { return rows_[size_t(r)]; }
    const TYearAxis& Axis() const { return axis_; }
    // The row of record number, or -1 when it has none (empty).
    int RowOf(int number) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // Display and accessible text: "012 - T-72A, 1972 to 1990" and what applies;
    // the hint: name, class or page, years, a unit's cost, the members missing.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // How many rows were reported changed since the model was made (for the tests).
    int RowsReported() const { return reported_; }

signals:
    void AxisChanged();

private:
    void Refresh();
    QString Hint(const TTimelineRow& row) const;

    QPointer<TMobDocument> doc_;
    TTimelineKind kind_;
    std::vector<TTimelineRow> rows_;
    TYearAxis axis_;
    int reported_ = 0;
};

} // namespace vz
