#pragma once
// An ICodecUi that records every call as a line, installed for one test's lifetime.
#include "Codecui.h"

#include <QStringList>

namespace vztest {

class UiRecorder final : public vz::ICodecUi {
public:
    UiRecorder() { vz::SetCodecUi(this); }
    ~UiRecorder() override { vz::SetCodecUi(nullptr); }
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    void ProgressStart(const QString& caption) override { Calls << "start " + caption; }
    void ProgressSet(int percent) override { Calls << "set " + QString::number(percent); }
    void ProgressEnd() override { Calls << "end"; }
    void Message(const QString& text, const QString& caption) override { Calls << "message " + text + " | " + caption; }
    void Warning(const QString& text) override { Calls << "warning " + text; }

    QStringList Calls;
};

} // namespace vztest
