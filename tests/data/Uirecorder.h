/*
 * Registers itself on construction and sets the interface to null on destruction without restoring
 * an earlier one, so the lifetimes of two recorders must not overlap.
 */
#pragma once
// An ICodecUi that records every call as a line, installed for one test's lifetime.
#include "Codecui.h"

#include <QStringList>

namespace vztest {

class UiRecorder final : public vz::ICodecUi {
public:
    UiRecorder() { vz::SetCodecUi(this); }
    ~UiRecorder() override { vz::SetCodecUi(nullptr); }
    // A copy would not be registered, yet its destructor would unregister the original.
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    void ProgressStart(const QString& caption) override { calls_ << "start " + caption; }
    void ProgressSet(int percent) override { calls_ << "set " + QString::number(percent); }
    void ProgressEnd() override { calls_ << "end"; }
    void Message(const QString& text, const QString& caption) override
    {
        calls_ << "message " + text + " | " + caption;
    }
    void Warning(const QString& text) override { calls_ << "warning " + text; }

    QStringList calls_;
};

} // namespace vztest
