/*
 * Turns a caption with mnemonic marks into plain text and uses it as a button's accessible name.
 */
#include "Namedctl.h"

#include <QPushButton>

namespace vz {

QString ShownCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&&File" gives "&File": the pair yields one ampersand, the third is dropped, as is a
        // lone one at the end.
        if (caption.at(i) != QLatin1Char('&'))
            shown += caption.at(i);
        else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
            shown += caption.at(++i);
    }
    return shown;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    return Named(b, name, hint, ShownCaption(caption));
}

} // namespace vz
