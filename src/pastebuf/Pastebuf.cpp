/*
 * Holds the cut and paste buffers for units, weapons and formations, and makes the texts for
 * choosing an entry. ApplyPasteOp moves a record between a caller's transfer entry and a numbered
 * buffer entry, counted from 1 to PasteBufCount. Templates do the work for the three kinds; the
 * overloads and the switches on TRecordKind only pick the buffer. The buffers are globals, so an
 * entry stays until it is overwritten, emptied or reset.
 */
#include "Pastebuf.h"

#include "Reftables.h"

namespace vz {

TUnitPasteBuf UnitPasteBuf;
TWeaponPasteBuf WeaponPasteBuf;
TFormationPasteBuf FormationPasteBuf;

namespace {
// Only 0 to 9 get a leading zero: 7 gives "07", while 12 and -1 stay as they are.
QString TwoDigits(int v) { return v >= 0 && v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v); }

template<typename TBuf>
QStringList LinesOf(const TBuf& buf)
{
    QStringList lines;
    for (int i = 1; i <= PasteBufCount; ++i)
        lines << PasteEntryLine(i, buf[i]);
    return lines;
}

template<typename TEntry, typename TBuf>
void Apply(int op, int n, TEntry& xfer, TBuf& buf)
{
    if (n < 1 || n > PasteBufCount)
        return;
    TEntry& entry = buf[n];
    switch (op) {
    // Cut and copy do the same to the buffer and replace what the entry held. Taking a cut record
    // out of its mob is not done here.
    case PasteCut:
    case PasteCopy:
        entry.Rec = xfer.Rec;
        entry.SourceMob = xfer.SourceMob;
        entry.Used = true;
        break;
    case PastePaste:
        // Only the record moves; the caller's SourceMob and Used stay its own.
        if (entry.Used)
            xfer.Rec = entry.Rec;
        break;
    default: break;
    }
}

template<typename TBuf>
void Empty(TBuf& buf, int n)
{
    if (n < 1 || n > PasteBufCount)
        return;
    // The record itself stays in the entry. Clearing Used is what stops Apply from pasting it, so
    // code that reads Rec directly must look at Used first.
    buf[n].Used = false;
    buf[n].SourceMob = EmptiedSourceMob;
}
} // namespace

void ResetPasteBuffers()
{
    // Replaces whole buffers, records included, where EmptyPasteEntry only marks a single entry.
    UnitPasteBuf = {};
    WeaponPasteBuf = {};
    FormationPasteBuf = {};
}

QString PasteEntryLine(int i, const TMobName& name, int16_t sourceMob, bool used)
{
    QString line = TwoDigits(i) + QStringLiteral(": ");
    QString shown = used ? name.ToQString() : QStringLiteral("*Unused*");
    if (shown.size() < TMobName::MaxLen)
        shown = shown.leftJustified(TMobName::MaxLen + 1, QLatin1Char(' '));
    line += shown;
    // The source mob is shown only for a used entry, since an emptied one holds EmptiedSourceMob
    // instead of a real source.
    line += used ? QStringLiteral(" [") + TwoDigits(sourceMob) + QStringLiteral("] ") : QStringLiteral(" [..] ");
    line += QLatin1Char(' ');
    line += used ? NationName(sourceMob) : QStringLiteral("No Nationaliy");
    return line;
}

QStringList PasteEntryLines(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Unit: return LinesOf(UnitPasteBuf);
    case TRecordKind::Weapon: return LinesOf(WeaponPasteBuf);
    case TRecordKind::Formation: return LinesOf(FormationPasteBuf);
    }
    return {};
}

QString PasteHeading(TRecordKind kind, int op)
{
    QString ending;
    switch (op) {
    case PasteCut: ending = QStringLiteral("to CUT to "); break;
    case PastePaste: ending = QStringLiteral("to PASTE from"); break;
    case PasteCopy: ending = QStringLiteral("to COPY to"); break;
    default: return {};
    }
    QString what;
    switch (kind) {
    case TRecordKind::Unit: what = QStringLiteral("unit"); break;
    case TRecordKind::Weapon: what = QStringLiteral("weapon"); break;
    case TRecordKind::Formation: what = QStringLiteral("formation"); break;
    }
    return QStringLiteral("Select ") + what + QStringLiteral(" buffer ") + ending;
}

// The type of xfer picks the buffer, so no record kind is passed.
void ApplyPasteOp(int op, int n, TUnitPaste& xfer) { Apply(op, n, xfer, UnitPasteBuf); }
void ApplyPasteOp(int op, int n, TWeaponPaste& xfer) { Apply(op, n, xfer, WeaponPasteBuf); }
void ApplyPasteOp(int op, int n, TFormationPaste& xfer) { Apply(op, n, xfer, FormationPasteBuf); }

void EmptyPasteEntry(TRecordKind kind, int n)
{
    switch (kind) {
    case TRecordKind::Unit: Empty(UnitPasteBuf, n); break;
    case TRecordKind::Weapon: Empty(WeaponPasteBuf, n); break;
    case TRecordKind::Formation: Empty(FormationPasteBuf, n); break;
    }
}

} // namespace vz
