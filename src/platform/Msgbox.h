#pragma once
// Message boxes of the program. Every box goes through here, so tests can record
// boxes instead of showing them (SetBoxHook).
#include <QString>
#include <functional>

class QWidget;

namespace vz {

struct TBoxRecord {
    enum Kind { Message, Warning, Question, Information, SaveQuestion };
    Kind BoxKind = Message;
    QString Text;
    QString Caption;
    bool HasOwner = false;
};

// A plain box: text, caption, one OK button, no icon. owner null = no owner window.
void ShowMessageBox(const QString& text, const QString& caption, QWidget* owner = nullptr);
// An information box: text, caption, the information icon, one OK button.
void ShowInformationBox(const QString& text, const QString& caption, QWidget* owner = nullptr);
// A warning box with the caption "Warning" and one OK button.
void ShowWarningBox(const QString& text, QWidget* owner = nullptr);
// A warning box with the caption "Warning" and the buttons Yes and No; true for Yes.
// With noByDefault, Return answers No (for a question whose Yes destroys a file).
bool AskWarningYesNo(const QString& text, QWidget* owner = nullptr, bool noByDefault = false);

// The answers to the question whether to save changes before a window closes.
enum class TSaveAnswer { Cancel = 0, Save = 1, Discard = 2 };
// A question box (caption "Vizuzor") with the buttons Save, Discard and Cancel.
TSaveAnswer AskSaveChanges(const QString& text, QWidget* owner = nullptr);

// Test hook: while set, boxes are not shown; the hook gets each box and returns the
// answer to a question (ignored for the other kinds): for a Yes/No question non-zero
// is Yes, for the save question the value of a TSaveAnswer. Pass nullptr to remove it.
using TBoxHook = std::function<int(const TBoxRecord&)>;
void SetBoxHook(TBoxHook hook);

} // namespace vz
