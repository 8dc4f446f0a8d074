/*
 * Keeps which of the numbered mob windows are open, in a fixed array addressed from 1, so that 0
 * can mean no slot. The order of use is FirstFree, a check for 0, Take, then Release. Release
 * clears only the mark, so Window can still point to its object until that is destroyed.
 */
#include "Mobslots.h"

#include <algorithm>
#include <cassert>

namespace vz {

void TMobSlots::Reset(int maxOpen)
{
    // Slots above the limit keep their marks, as the searches here stop at maxOpen_.
    maxOpen_ = std::clamp(maxOpen, 1, Count);
    for (int s = 1; s <= maxOpen_; ++s)
        (*this)[s].Used = false;
}

int TMobSlots::FirstFree() const
{
    for (int s = 1; s <= maxOpen_; ++s)
        if (!(*this)[s].Used)
            return s;
    return 0;
}

void TMobSlots::Take(int slot, QObject* window)
{
    (*this)[slot].Window = window;
    (*this)[slot].Used = true;
}

void TMobSlots::Release(int slot)
{
    if (slot >= 1 && slot <= Count)
        (*this)[slot].Used = false;
}

bool TMobSlots::AnyOpen() const
{
    for (int s = 1; s <= maxOpen_; ++s)
        if ((*this)[s].Used && (*this)[s].Window)
            return true;
    return false;
}

TMobSlot& TMobSlots::operator[](int slot)
{
    assert(slot >= 1 && slot <= Count);
    return slots_[static_cast<size_t>(slot - 1)];
}

const TMobSlot& TMobSlots::operator[](int slot) const
{
    assert(slot >= 1 && slot <= Count);
    return slots_[static_cast<size_t>(slot - 1)];
}

} // namespace vz
