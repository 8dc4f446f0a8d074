#pragma once
// The column layout of a mob file: one table read by both the decoder and the
// encoder. Column c holds entry i (record i, 1..Count) in the Width bytes starting
// at Base + Width * i; the Width bytes at Base itself belong to no record.
#include "Mobrecords.h"

#include <array>
#include <cstdint>
#include <span>

namespace vz {

enum class TRecKind : uint8_t { Weapon, Unit, Formation };

constexpr int MaxColumnWidth = 20;

struct TMobColumn {
    TRecKind Kind;
    int Base;
    int Width;
    bool IsName; // a 15-byte NUL-padded name entry
    // For each byte of an entry, its byte offset inside the record struct
    // (unused for names).
    std::array<uint16_t, MaxColumnWidth> Target;

    int Count() const
    {
        return Kind == TRecKind::Formation ? MaxFormations : (Kind == TRecKind::Unit ? MaxUnits : MaxWeapons);
    }
    int First() const { return Base + Width; } // first byte of entry 1
    int End() const { return Base + Width * (Count() + 1); } // one past the last entry
};

// Every column of the file, weapons, then units, then formations.
std::span<const TMobColumn> MobColumns();

// One flag per file byte: true where the byte lies in some column entry.
const std::array<bool, MobFileSize>& ColumnByteMask();

} // namespace vz
