#pragma once
// The program-wide paste buffers: 24 entries for each record kind, living for the
// run and starting empty, and the entry lines and operations of the chooser and the
// review window. No windows here.
#include "Mobrecords.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vz {

constexpr int PasteBufCount = 24;

struct TUnitPaste {
    TUnitRec Rec;
    int16_t SourceMob = 0; // mob the record came from; also the nation the lines show
    bool Used = false; // the entry holds a record
    friend bool operator==(const TUnitPaste&, const TUnitPaste&) = default;
};

struct TWeaponPaste {
    TWeaponRec Rec;
    int16_t SourceMob = 0;
    bool Used = false;
    friend bool operator==(const TWeaponPaste&, const TWeaponPaste&) = default;
};

struct TFormationPaste {
    TFormationRec Rec;
    int16_t SourceMob = 0;
    bool Used = false;
    friend bool operator==(const TFormationPaste&, const TFormationPaste&) = default;
};

using TUnitPasteBuf = TOneBased<TUnitPaste, PasteBufCount>;
using TWeaponPasteBuf = TOneBased<TWeaponPaste, PasteBufCount>;
using TFormationPasteBuf = TOneBased<TFormationPaste, PasteBufCount>;

// Indexed 1..24.
extern TUnitPasteBuf UnitPasteBuf;
extern TWeaponPasteBuf WeaponPasteBuf;
extern TFormationPasteBuf FormationPasteBuf;

// Empties all 72 entries (Used false, SourceMob 0, all-zero record), as at start.
void ResetPasteBuffers();

// Chooser operations, as the editors pass them.
enum TPasteOp { PasteCut = 0, PastePaste = 1, PasteCopy = 2 };

// Entry line i (1..24): "07: " + name padded to 16 (a 15-character name stays 15)
// + " [05] " + " " + nation, or "*Unused*" / " [..] " / "No Nationaliy" when free.
QString PasteEntryLine(int i, const TMobName& name, int16_t sourceMob, bool used);
template<typename TEntry>
QString PasteEntryLine(int i, const TEntry& e)
{
    return PasteEntryLine(i, e.Rec.Name, e.SourceMob, e.Used);
}

// The 24 lines of a kind's buffer, in entry order.
QStringList PasteEntryLines(TRecordKind kind);

// The chooser heading: "Select unit buffer to CUT to " and so on; empty for an
// unknown operation.
QString PasteHeading(TRecordKind kind, int op);

// The chooser's OK on entry n (1..24) with the caller's transfer record:
// CUT / COPY put Rec and SourceMob into the entry and mark it used (overwriting);
// PASTE copies only Rec of a used entry into xfer, nothing from a free one.
// An entry outside 1..24 or an unknown operation changes nothing.
void ApplyPasteOp(int op, int n, TUnitPaste& xfer);
void ApplyPasteOp(int op, int n, TWeaponPaste& xfer);
void ApplyPasteOp(int op, int n, TFormationPaste& xfer);

// Frees entry n of a kind: Used false, SourceMob 99; the record stays as it was.
void EmptyPasteEntry(TRecordKind kind, int n);
constexpr int16_t EmptiedSourceMob = 99;

} // namespace vz
