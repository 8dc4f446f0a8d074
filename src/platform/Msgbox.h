#pragma once
// Message boxes of the program. Every box goes through here, so tests can record
// boxes instead of showing them (Msgboxseam.h).
#include "Fileresult.h"

#include <QString>

class QWidget;

namespace vz {

// A plain box: text, caption, one OK button, no icon. owner null = no owner window.
void ShowMessageBox(const QString& text, const QString& caption, QWidget* owner = nullptr);
// An information box: text, caption, the information icon, one OK button.
void ShowInformationBox(const QString& text, const QString& caption, QWidget* owner = nullptr);
// A warning box with the caption "Warning" and one OK button.
void ShowWarningBox(const QString& text, QWidget* owner = nullptr);
// A warning box with the caption "Warning" and the buttons Yes and No; true for Yes.
// With noByDefault, Return answers No (for a question whose Yes destroys a file).
bool AskWarningYesNo(const QString& text, QWidget* owner = nullptr, bool noByDefault = false);

// Shows the box a file result carries (nothing when it carries none): a warning box
// for the caption "Warning", else a plain box. owner null = no owner window.
void ShowFileResult(const TFileResult& r, QWidget* owner = nullptr);

// The answers to the question whether to save changes before a window closes.
enum class TSaveAnswer { Cancel = 0, Save = 1, Discard = 2 };
// A question box (caption "Vizuzor") with the buttons Save, Discard and Cancel.
TSaveAnswer AskSaveChanges(const QString& text, QWidget* owner = nullptr);

} // namespace vz
