#pragma once
// Records the message boxes the code under test would show, instead of showing them,
// and answers the questions among them: queued answers first, in order, then the
// standing answer. A box that is not a question takes no answer.
//
// Header-only, so the support library needs no window library: a test that uses it
// links vizuzor_platform already.
#include "Msgbox.h"
#include "Msgboxseam.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace vztest {

class TBoxRecorder {
public:
    TBoxRecorder()
    {
        vz::SetBoxHook([this](const vz::TBoxRecord& r) {
            Boxes.push_back(r);
            return Answer(r);
        });
    }
    ~TBoxRecorder() { vz::SetBoxHook(nullptr); }
    TBoxRecorder(const TBoxRecorder&) = delete;
    TBoxRecorder& operator=(const TBoxRecorder&) = delete;

    std::vector<vz::TBoxRecord> Boxes;
    std::deque<bool> YesNoQueue; // answers to the next Yes/No questions
    std::deque<vz::TSaveAnswer> SaveQueue; // answers to the next save questions
    bool Yes = true; // then every Yes/No question is answered with this
    vz::TSaveAnswer Save = vz::TSaveAnswer::Save; // and every save question with this

    void Clear() { Boxes.clear(); }
    // Each box's text; each box as "text | caption".
    QStringList Texts() const
    {
        QStringList t;
        for (const auto& b : Boxes)
            t << b.Text;
        return t;
    }
    QStringList Lines() const
    {
        QStringList t;
        for (const auto& b : Boxes)
            t << b.Text + " | " + b.Caption;
        return t;
    }
    int Count(vz::TBoxRecord::Kind kind) const
    {
        int n = 0;
        for (const auto& b : Boxes)
            n += b.BoxKind == kind;
        return n;
    }

private:
    int Answer(const vz::TBoxRecord& r)
    {
        if (r.BoxKind == vz::TBoxRecord::SaveQuestion) {
            if (SaveQueue.empty())
                return int(Save);
            const vz::TSaveAnswer a = SaveQueue.front();
            SaveQueue.pop_front();
            return int(a);
        }
        if (r.BoxKind != vz::TBoxRecord::Question)
            return 1;
        if (YesNoQueue.empty())
            return Yes;
        const bool a = YesNoQueue.front();
        YesNoQueue.pop_front();
        return a;
    }
};

} // namespace vztest
