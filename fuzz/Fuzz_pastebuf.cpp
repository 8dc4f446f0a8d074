// Fuzz target: the program-wide paste buffers driven by any sequence of chooser
// operations, with entry numbers, operations and source mobs outside their ranges and
// records of any content.
//
// Each step takes 8 bytes: operation, kind, entry (as a signed byte, so 0, negative and
// above 24 come up), source mob (16 bits), and 3 bytes that shape the record. What must
// hold: CUT and COPY on entry 1..24 store the record and its source and mark the entry
// used; PASTE from a used entry gives its record, from a free one nothing; any other
// entry or operation changes nothing; every entry line and heading can be made.
#include "Fuzzsupport.h"

#include "Pastebuf.h"

#include <memory>

namespace {

template<typename TBuf>
bool SameBuffers(const TBuf& a, const TBuf& b)
{
    return a == b;
}

vz::TMobName NameOf(uint8_t a, uint8_t b)
{
    std::string s;
    for (int i = 0; i < (a % 17); ++i)
        s.push_back(char(b + i * 37));
    return vz::TMobName(s);
}

template<typename TPaste, typename TBuf>
void Step(TBuf& buf, int op, int n, int16_t source, const TPaste& xferIn)
{
    const auto before = std::make_unique<TBuf>(buf);
    TPaste xfer = xferIn;
    vz::ApplyPasteOp(op, n, xfer);
    const bool inRange = n >= 1 && n <= vz::PasteBufCount;
    if (!inRange || (op != vz::PasteCut && op != vz::PasteCopy && op != vz::PastePaste)) {
        FUZZ_CHECK(SameBuffers(buf, *before));
        FUZZ_CHECK(xfer == xferIn);
        return;
    }
    if (op == vz::PastePaste) {
        FUZZ_CHECK(SameBuffers(buf, *before));
        if ((*before)[n].Used)
            FUZZ_CHECK(xfer.Rec == (*before)[n].Rec);
        else
            FUZZ_CHECK(xfer == xferIn);
        return;
    }
    FUZZ_CHECK(buf[n].Used);
    FUZZ_CHECK(buf[n].Rec == xferIn.Rec);
    FUZZ_CHECK(buf[n].SourceMob == source);
    for (int i = 1; i <= vz::PasteBufCount; ++i)
        if (i != n)
            FUZZ_CHECK(buf[i] == (*before)[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vz::ResetPasteBuffers();
    vzfuzz::TByteReader in(data, size);
    while (!in.AtEnd()) {
        const int op = int(in.Byte() % 5) - 1; // -1..3: the three operations and two unknown ones
        const int kind = in.Byte() % 4; // 3: free an entry
        const int n = int(int8_t(in.Byte()));
        const int16_t source = int16_t(in.Byte() | (in.Byte() << 8));
        const uint8_t a = in.Byte(), b = in.Byte(), c = in.Byte();
        switch (kind) {
        case 0: {
            vz::TUnitPaste x;
            x.Rec.Name = NameOf(a, b);
            x.Rec.Wpn[1 + c % 4] = c;
            x.Rec.Picture = uint16_t(a * 257 + c);
            x.SourceMob = source;
            Step(vz::UnitPasteBuf, op, n, source, x);
            break;
        }
        case 1: {
            vz::TWeaponPaste x;
            x.Rec.Name = NameOf(a, b);
            x.Rec.WpnClass = c;
            x.SourceMob = source;
            Step(vz::WeaponPasteBuf, op, n, source, x);
            break;
        }
        case 2: {
            vz::TFormationPaste x;
            x.Rec.Name = NameOf(a, b);
            x.Rec.Slots[1 + c % vz::FormationSlotCount] = uint16_t(c * 263);
            x.SourceMob = source;
            Step(vz::FormationPasteBuf, op, n, source, x);
            break;
        }
        default:
            if (n >= 1 && n <= vz::PasteBufCount) {
                const vz::TRecordKind k = vz::TRecordKind(a % 3);
                vz::EmptyPasteEntry(k, n);
                const bool used = k == vz::TRecordKind::Unit ? vz::UnitPasteBuf[n].Used
                    : k == vz::TRecordKind::Weapon           ? vz::WeaponPasteBuf[n].Used
                                                             : vz::FormationPasteBuf[n].Used;
                FUZZ_CHECK(!used);
            }
            break;
        }
        for (vz::TRecordKind k : {vz::TRecordKind::Unit, vz::TRecordKind::Weapon, vz::TRecordKind::Formation}) {
            FUZZ_CHECK(vz::PasteEntryLines(k).size() == vz::PasteBufCount);
            (void)vz::PasteHeading(k, op);
        }
        (void)vz::PasteEntryLine(n, NameOf(a, c), source, (b & 1) != 0);
    }
    return 0;
}

std::vector<std::string> vzfuzz::FuzzSeeds()
{
    return {
        std::string("\x03\x00\x01\x05\x00\x0f\x41\x07", 8), // copy a unit to entry 1
        std::string("\x03\x00\x01\x05\x00\x0f\x41\x07\x02\x00\x01\x00\x00\x00\x00\x00", 16), // then paste it
        std::string("\x01\x01\x18\xff\x7f\x10\x61\xff\x01\x02\x19\x00\x80\x01\x01\x01", 16), // entries 24 and 25
        std::string("\x03\x02\x00\x63\x00\x05\x20\x09\x00\x03\x07\x00\x00\x02\x00\x00", 16), // entry 0, free entry 7
        std::string("\x04\x00\xe8\x32\x00\x00\x00\x00", 8), // unknown op, entry -24
    };
}
