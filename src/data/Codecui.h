#pragma once
// What the data layer needs from the windows: a progress display for loads and
// saves, and message boxes. The data layer shows no window itself; the program
// installs an implementation at start-up, tests install a recorder. With none
// installed, everything is silent.
#include <QString>

namespace vz {

class ICodecUi {
public:
    virtual ~ICodecUi() = default;
    // Sets the caption, sets the gauge to 0 and shows the progress display.
    virtual void ProgressStart(const QString& caption) = 0;
    // Moves the gauge to percent (0..100) and repaints it.
    virtual void ProgressSet(int percent) = 0;
    // Hides the progress display.
    virtual void ProgressEnd() = 0;
    // A plain message box without owner window: text, caption, OK.
    virtual void Message(const QString& text, const QString& caption) = 0;
    // A warning box (caption "Warning") with an OK button.
    virtual void Warning(const QString& text) = 0;
};

// The implementation in force (never null: a silent one when none is installed).
ICodecUi& CodecUi();
// Installs ui (null restores the silent one). The caller keeps ownership.
void SetCodecUi(ICodecUi* ui);

} // namespace vz
