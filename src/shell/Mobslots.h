#pragma once
// The main window's registry of open mob windows: slots 1..MaxOpen (at most 10).
#include <QObject>
#include <QPointer>
#include <array>

namespace vz {

struct TMobSlot {
    QPointer<QObject> Window; // the mob window of this slot; null once it is gone
    bool Used = false; // true while that window is open
};

class TMobSlots {
public:
    static constexpr int Count = 10;

    // Uses slots 1..maxOpen (clamped to 1..10) and marks them all free.
    void Reset(int maxOpen);
    int MaxOpen() const { return maxOpen_; }

    // The first free slot of 1..MaxOpen, or 0 when all are used.
    int FirstFree() const;
    void Take(int slot, QObject* window);
    void Release(int slot);
    // True when some slot of 1..MaxOpen has a window and is used.
    bool AnyOpen() const;

    TMobSlot& operator[](int slot);
    const TMobSlot& operator[](int slot) const;

private:
    std::array<TMobSlot, Count> slots_ {};
    int maxOpen_ = 3;
};

} // namespace vz
