#pragma once
// Answers a modal dialog that a test is about to open.
//
// The answer is scheduled before the code under test calls exec(): a timer looks
// for QApplication::activeModalWidget() and hands it to the callback (or calls
// done(result) on it). If no modal widget appears within the fallback time, the
// timer gives up and records that, so a dialog that never comes cannot hang the
// test and a dialog that should have come is reported.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

namespace vztest {

struct ModalAnswer {
    bool Seen = false; // a modal widget was found and answered
    QString WindowTitle; // its title when it was found
    QString ClassName; // its QMetaObject class name
    QString ObjectName;
};

// Calls act(modal) on the next modal widget; the callback must close it.
std::shared_ptr<ModalAnswer> AnswerNextModal(std::function<void(QWidget*)> act, int fallbackMs = 3000);

// Closes the next modal QDialog with done(result) (QMessageBox included).
std::shared_ptr<ModalAnswer> AnswerNextModal(int result, int fallbackMs = 3000);

// Processes events until pred() holds or timeoutMs passes; returns pred().
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 2000);

} // namespace vztest
