#pragma once
// Records the progress a load or save reports, one line per call.
#include "Mobcodec.h"

#include <QStringList>

namespace vztest {

class UiRecorder final {
public:
    vz::TProgress Progress()
    {
        return {[this](const QString& caption) { Calls << "start " + caption; },
                [this](int percent) { Calls << "set " + QString::number(percent); }, [this] { Calls << "end"; }};
    }

    QStringList Calls;
};

} // namespace vztest
