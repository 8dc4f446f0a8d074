#include "Mobimage.h"

#include "Mobfields.h"

#include <cstring>
#include <string_view>

namespace vz {

namespace {

template<typename Rec, int N>
void DecodeRecords(const uint8_t* img, TOneBased<Rec, N>& recs)
{
    for (int i = 1; i <= N; ++i) {
        Rec& r = recs[i];
        for (const TFieldDef<Rec>& f : FieldsOf<Rec>()) {
            for (int k = 1; k <= f.Count; ++k) {
                const uint8_t* p = img + f.Offset(i, k);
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
    for (int i = 1; i <= N; ++i) {
        const Rec& r = recs[i];
        for (const TFieldDef<Rec>& f : FieldsOf<Rec>()) {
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
    const auto& inColumn = ColumnByteMask();
    for (size_t b = 0; b < size_t(MobFileSize); ++b)
        doc.Outside[b] = inColumn[b] ? 0 : img[b];
    DecodeRecords(img, doc.Units);
    DecodeRecords(img, doc.Weapons);
    DecodeRecords(img, doc.Formations);
}

void EncodeImage(const TMobData& doc, uint8_t* img)
{
    const auto& inColumn = ColumnByteMask();
    for (size_t b = 0; b < size_t(MobFileSize); ++b)
        img[b] = inColumn[b] ? 0 : doc.Outside[b];
    EncodeRecords(doc.Weapons, img);
    EncodeRecords(doc.Units, img);
    EncodeRecords(doc.Formations, img);
}

} // namespace vz
