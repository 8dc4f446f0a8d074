#pragma once
// The general error box: an exception that escapes an event handler is caught in
// one place and shown in a message box; the program carries on.
#include <QApplication>
#include <exception>

namespace vz {

// Shows the error held by error. The two resource failures get their own boxes
// ("Close some windows"); anything else shows its text under the caption "Vizuzor".
void ReportUncaught(std::exception_ptr error);
// The same, and when even that fails (no memory left for the box), one line on
// standard error: never throws.
void ReportUncaughtOrSay(std::exception_ptr error) noexcept;

// The application object of the program: every event goes through notify(),
// which reports what escapes a handler instead of ending the program.
class TVizuzorApp : public QApplication {
public:
    TVizuzorApp(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
    // The message loop (exec) until the program ends; what escapes the loop itself is
    // reported as notify reports what escapes a handler, and the loop goes on.
    int Run();
};

} // namespace vz
