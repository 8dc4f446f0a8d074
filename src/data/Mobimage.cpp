#include "Mobimage.h"

#include "Mobfields.h"

#include <cstring>
#include <string_view>

namespace vz {

namespace {

// Also clears the bytes it reads in outside, which starts as a copy of img.
template<typename Rec, int N>
void DecodeRecords(const uint8_t* img, TOneBased<Rec, N>& recs, uint8_t* outside)
{
    for (const TFieldDef<Rec>& f : FieldsOf<Rec>()) {
        for (int i = 1; i <= N; ++i) {
            Rec& r = recs[i];
            for (int k = 1; k <= f.Count; ++k) {
                const int at = f.Offset(i, k);
                const uint8_t* p = img + at;
                for (int b = 0; b < f.Width; ++b)
                    outside[at + b] = 0;
                if (f.IsName())
                    r.Name = std::string_view(reinterpret_cast<const char*>(p), size_t(f.Width)); // up to the first NUL
                else
                    f.Set(r, k, f.Width == 2 ? unsigned(p[0]) | unsigned(p[1]) << 8 : p[0]);
            }
        }
    }
}

template<typename Rec, int N>
void EncodeRecords(const TOneBased<Rec, N>& recs, uint8_t* img)
{
    for (const TFieldDef<Rec>& f : FieldsOf<Rec>()) {
        for (int i = 1; i <= N; ++i) {
            const Rec& r = recs[i];
            for (int k = 1; k <= f.Count; ++k) {
                uint8_t* p = img + f.Offset(i, k);
                if (f.IsName()) {
                    std::memcpy(p, r.Name.Data(), size_t(f.Width)); // the name, then NULs
                    continue;
                }
                const unsigned v = f.Get(r, k);
                p[0] = uint8_t(v);
                if (f.Width == 2)
                    p[1] = uint8_t(v >> 8);
            }
        }
    }
}

} // namespace

void DecodeImage(const uint8_t* img, TMobData& doc)
{
    std::memcpy(doc.Outside.data(), img, size_t(MobFileSize));
    DecodeRecords(img, doc.Units, doc.Outside.data());
    DecodeRecords(img, doc.Weapons, doc.Outside.data());
    DecodeRecords(img, doc.Formations, doc.Outside.data());
}

void EncodeImage(const TMobData& doc, uint8_t* img)
{
    // Outside holds 0 in every column byte, and the records then write all of them.
    std::memcpy(img, doc.Outside.data(), size_t(MobFileSize));
    EncodeRecords(doc.Weapons, img);
    EncodeRecords(doc.Units, img);
    EncodeRecords(doc.Formations, img);
}

} // namespace vz
