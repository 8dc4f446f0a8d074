/*
 * Gives value labels their own accessibility interface. Constructing the first label registers a
 * factory with Qt, which Qt then asks when an assistive tool needs an interface for an object. The
 * interface keeps no copies: it reads the label's text, picture and field at each query, so later
 * changes show up without further calls.
 */
#include "Valuelabel.h"

#include <QAccessibleWidget>

namespace vz {

namespace {

// Qt's own label interface knows only a buddy as the labelled field, and a buddy
// would turn an "&" in a name into a keyboard mnemonic; this one names the field
// without touching the text.
class TValueLabelAccessible : public QAccessibleWidget {
public:
    explicit TValueLabelAccessible(TValueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        return Label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the label wins over the text it shows.
        if (t == QAccessible::Name)
            return Label()->accessibleName().isEmpty() ? Label()->text() : Label()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
        // The field is optional, and Qt may have no interface for it, so the relation is added
        // only when both exist.
        if ((match & QAccessible::Labelled) && Label()->Field())
            if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Label()->Field()))
                rels.append({field, QAccessible::Labelled});
        return rels;
    }

private:
    // The cast holds because the constructor accepts only a TValueLabel.
    TValueLabel* Label() const { return static_cast<TValueLabel*>(widget()); }
};

QAccessibleInterface* ValueLabelFactory(const QString& key, QObject* object)
{
    // Returning null for other classes lets Qt go on to its other factories.
    if (key == QLatin1String(TValueLabel::staticMetaObject.className()))
        if (auto* label = qobject_cast<TValueLabel*>(object))
            return new TValueLabelAccessible(label);
    return nullptr;
}

void InstallFactoryOnce()
{
    // The initialiser of a function's static runs once, so making many labels still registers a
    // single factory.
    static const bool installed = [] {
        QAccessible::installFactory(ValueLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

TValueLabel::TValueLabel(QWidget* parent) : QLabel(parent)
{
    InstallFactoryOnce();
    setTextFormat(Qt::PlainText);
}

// The delegated constructor runs first, so the plain text format is in force before the text is
// set.
TValueLabel::TValueLabel(const QString& text, QWidget* parent) : TValueLabel(parent) { setText(text); }

} // namespace vz
