#pragma once
// The two resource failures of window making, and the guard that reports them.
//
// Out of memory is std::bad_alloc; out of window resources is TResourceError,
// thrown by CheckResources() where a window is about to be made. The guard shows
// "Close some windows" under "Insufficient resources!" or "Insufficient Memory!"
// and lets the program carry on without that window.
#include <functional>
#include <stdexcept>

class QWidget;

namespace vz {

class TResourceError : public std::runtime_error {
public:
    TResourceError() : std::runtime_error("out of window resources") {}
};

// Call before making or showing a window: throws the failure a test injected
// (Resguardseam.h).
void CheckResources();

// Runs fn. On TResourceError or std::bad_alloc shows the matching box (no owner
// window when owner is null) and returns false; returns true when fn completed.
bool RunGuarded(const std::function<void()>& fn, QWidget* owner = nullptr);

} // namespace vz
