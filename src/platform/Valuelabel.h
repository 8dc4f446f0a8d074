#pragma once
// A label that shows a value (a nation's name, a slot's time, the status line).
// A screen reader hears the text it shows, is told when that text changes, and
// learns which field the value belongs to. The text is shown as plain text, so a
// record name that looks like markup or holds "&" appears as it is.
#include <QLabel>

namespace vz {

class TValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit TValueLabel(QWidget* parent = nullptr);
    TValueLabel(const QString& text, QWidget* parent);

    // The field this value belongs to (its label relation), or none.
    void SetField(QWidget* field) { field_ = field; }
    QWidget* Field() const { return field_; }

private:
    QWidget* field_ = nullptr;
};

} // namespace vz
