/*
 * Holds one process-wide pointer to the interface in force, which starts at a do-nothing object,
 * so callers can use the returned reference without a null check.
 */
#include "Codecui.h"

namespace vz {

namespace {
class TSilentUi final : public ICodecUi {
public:
    void ProgressStart(const QString&) override {}
    void ProgressSet(int) override {}
    void ProgressEnd() override {}
    void Message(const QString&, const QString&) override {}
    void Warning(const QString&) override {}
};

TSilentUi silent;
ICodecUi* current = &silent;
} // namespace

ICodecUi& CodecUi() { return *current; }

void SetCodecUi(ICodecUi* ui) { current = ui ? ui : &silent; }

} // namespace vz
