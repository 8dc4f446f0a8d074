/*
 * Turns resource exceptions thrown inside a callback into a message box and a false result, and
 * lets a test arm such exceptions in advance. The armed failure and its count are plain shared
 * state without a lock.
 */
#include "Resguard.h"
#include "Resguardseam.h"

#include "Msgbox.h"

#include <QString>
#include <new>

namespace vz {

namespace {
TResourceFailure injected = TResourceFailure::None;
int injectedCount = 0;
} // namespace

void InjectResourceFailure(TResourceFailure failure, int count)
{
    injected = failure;
    injectedCount = failure == TResourceFailure::None ? 0 : count;
}

void CheckResources()
{
    if (injectedCount <= 0)
        return;
    // Copied before the countdown, which clears the stored failure on its last use: with count 2,
    // two calls throw and the third returns.
    const TResourceFailure f = injected;
    if (--injectedCount == 0)
        injected = TResourceFailure::None;
    if (f == TResourceFailure::Resources)
        throw TResourceError();
    if (f == TResourceFailure::Memory)
        throw std::bad_alloc();
}

// Other exceptions pass through to the caller, and whatever fn did before throwing stays done.
bool RunGuarded(const std::function<void()>& fn, QWidget* owner)
{
    try {
        fn();
        return true;
    } catch (const TResourceError&) {
        ShowMessageBox(QStringLiteral("Close some windows"), QStringLiteral("Insufficient resources!"), owner);
    } catch (const std::bad_alloc&) {
        ShowMessageBox(QStringLiteral("Close some windows"), QStringLiteral("Insufficient Memory!"), owner);
    }
    return false;
}

} // namespace vz
