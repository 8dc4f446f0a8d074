#pragma once
// Controls made with their object name, hint and accessible name in one call, so
// every window names its controls the same way and tests find them by that name.
#include <QString>

class QPushButton;
class QWidget;

namespace vz {

// The text a caption shows: "&&" is one ampersand, a single "&" marks the
// mnemonic and is not shown.
QString ShownCaption(const QString& caption);

// Gives a control its object name, its hint (tool tip) and what a screen reader
// hears where nothing visible names it. A null name or an empty text sets nothing.
template<typename T>
T* Named(T* control, const char* name, const QString& hint = {}, const QString& accessible = {})
{
    if (name)
        control->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        control->setToolTip(hint);
    if (!accessible.isEmpty())
        control->setAccessibleName(accessible);
    return control;
}

// A new control of type T on parent, named as Named does.
template<typename T>
T* MakeControl(QWidget* parent, const char* name, const QString& hint = {}, const QString& accessible = {})
{
    return Named(new T(parent), name, hint, accessible);
}

// A push button whose accessible name is its caption as shown.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});

} // namespace vz
