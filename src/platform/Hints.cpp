/*
 * Sets the look and delay of tool tips for the whole application and lets single windows turn
 * theirs off. The switch is a property on the top-level window, and an application-wide event
 * filter reads it at the moment a tip is about to show. Controls added to the window later
 * therefore follow it too.
 */
#include "Hints.h"

#include "Drawnicons.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

namespace vz {

namespace {

constexpr const char* HintsOffProperty = "vzHintsOff";

class THintFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            // The event goes to the control under the pointer, while the switch sits on its
            // window. Returning true ends the event, so no tip appears.
            if (auto* w = qobject_cast<QWidget*>(watched); w && !WindowHintsOn(w->window()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

class THintStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 2000;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void EnsureFilter()
{
    static bool installed = false;
    // With no application object yet nothing is marked as installed, so a later call can still do
    // it. The application owns the filter.
    if (!installed && qApp) {
        qApp->installEventFilter(new THintFilter(qApp));
        installed = true;
    }
}

} // namespace

void InstallHintSettings(QApplication& app)
{
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);
    // The application's style: the one the platform or the user chose (the
    // desktop's look), with drawn icons where Qt would read images before the first
    // paint, and the hint delay.
    app.setStyle(new THintStyle(WithDrawnIcons(QStyleFactory::create(QApplication::style()->name()))));
    EnsureFilter();
}

void SetWindowHints(QWidget* window, bool on)
{
    if (!window)
        return;
    EnsureFilter();
    // Stored as "off", so a window never touched has no property and its hints are on.
    window->setProperty(HintsOffProperty, !on);
}

bool WindowHintsOn(const QWidget* window) { return window && !window->property(HintsOffProperty).toBool(); }

} // namespace vz
