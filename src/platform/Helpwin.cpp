#include "Helpwin.h"

// Minimal stand-in until the help window lands: records the topic for tests.
namespace vz {

namespace {
std::function<void(int)>& Hook()
{
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void SetHelpHook(std::function<void(int)> hook) { Hook() = std::move(hook); }

QString HelpFilePath() { return qEnvironmentVariable("VIZUZOR_HELP_FILE"); }

void ShowHelpTopic(int topic, QWidget*)
{
    if (Hook())
        Hook()(topic);
}

} // namespace vz
