#pragma once
// Test seam of the message boxes, for tests only: record boxes instead of showing them.
#include <QString>
#include <functional>

namespace vz {

struct TBoxRecord {
    enum Kind { Message, Warning, Question, Information, SaveQuestion };
    Kind BoxKind = Message;
    QString Text;
    QString Caption;
    bool HasOwner = false;
};

// While set, boxes are not shown; the hook gets each box and returns the answer to a
// question (ignored for the other kinds): for a Yes/No question non-zero is Yes, for
// the save question the value of a TSaveAnswer. Pass nullptr to remove it.
using TBoxHook = std::function<int(const TBoxRecord&)>;
void SetBoxHook(TBoxHook hook);

} // namespace vz
