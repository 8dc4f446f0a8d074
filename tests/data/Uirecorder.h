#pragma once
// Records the progress a load or save reports, one line per call.
#include "Mobcodec.h"

#include <QStringList>

namespace vztest {

class UiRecorder final {
public:
    vz::TProgress Progress()
    {
        return {[this](const QString& caption) { calls_ << "start " + caption; },
                [this](int percent) { calls_ << "set " + QString::number(percent); }, [this] { calls_ << "end"; }};
    }

    QStringList calls_;
};

} // namespace vztest
