#include "Mobplan.h"

#include "Moblayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vz {

namespace {

constexpr int Lanes = 16; // records per transpose block, and bytes per window

struct TRecArray {
    uint8_t* Base; // record 1
    size_t Stride;
    int Count;
};

template<typename Doc>
TRecArray ArrayOf(Doc& doc, TRecKind kind)
{
    auto* d = const_cast<TMobData*>(&doc);
    switch (kind) {
    case TRecKind::Weapon: return {reinterpret_cast<uint8_t*>(d->Weapons.Items.data()), sizeof(TWeaponRec), MaxWeapons};
    case TRecKind::Unit: return {reinterpret_cast<uint8_t*>(d->Units.Items.data()), sizeof(TUnitRec), MaxUnits};
    case TRecKind::Formation: break;
    }
    return {reinterpret_cast<uint8_t*>(d->Formations.Items.data()), sizeof(TFormationRec), MaxFormations};
}

size_t RecordSize(TRecKind kind)
{
    switch (kind) {
    case TRecKind::Weapon: return sizeof(TWeaponRec);
    case TRecKind::Unit: return sizeof(TUnitRec);
    case TRecKind::Formation: break;
    }
    return sizeof(TFormationRec);
}

// Columns of one, two or four bytes whose record bytes fall in one 16-byte
// window of the record: slot s of the window takes byte K[s] of the column whose
// entry 1 is at Src[s] and whose entries are Width[s] bytes wide, or nothing
// (Src -1). All bytes of a column are in the same window.
struct TGroup {
    TRecKind Kind;
    int Window;
    int Src[Lanes];
    uint8_t Width[Lanes];
    uint8_t K[Lanes];
    uint8_t Mask[Lanes]; // 0xFF where a column writes
    bool Blend; // keep the window's other bytes (else they are rewritten later)
    int ActiveCount; // the slots with a column: Active[0..ActiveCount)
    uint8_t Active[Lanes];
};

// A column whose bytes go to consecutive record bytes in order.
struct TRun {
    TRecKind Kind;
    int First, Width, Target;
};

// A column of two interleaved arrays: even bytes to A.., odd bytes to B..
struct TPairs {
    TRecKind Kind;
    int First, Width, A, B;
};

// Anything else, one byte at a time.
struct TByte {
    TRecKind Kind;
    int First, Width, K, Target;
};

struct TName {
    TRecKind Kind;
    int First;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(TWeaponRec, Name) == 0 && offsetof(TUnitRec, Name) == 0 && offsetof(TFormationRec, Name) == 0,
              "a record starts with its name");
#pragma GCC diagnostic pop

struct TPlan {
    std::vector<TGroup> Groups;
    std::vector<TRun> Runs;
    std::vector<TPairs> Pairs;
    std::vector<TByte> Bytes;
    std::vector<TName> Names;
    std::vector<std::pair<int, int>> Gaps; // [from, to) outside every column
    std::vector<std::pair<int, int>> Columns; // [from, to) inside columns
};

TPlan BuildPlan()
{
    TPlan plan;
    // SibLo..SibHi: the record bytes of all bytes of the lane's column.
    struct TLane {
        TRecKind Kind;
        int First;
        int Target;
        int Width = 1;
        int K = 0;
        int SibLo = 0;
        int SibHi = 0;
    };
    std::vector<TLane> singles;
    for (const TMobColumn& c : MobColumns()) {
        if (c.IsName) {
            // Names are read with the byte before and written with the byte after
            // their entries; both must lie in the file, the latter in a gap.
            if (c.First() < 1 || c.End() >= MobFileSize || ColumnByteMask()[size_t(c.End())])
                throw std::logic_error("name column without gaps around it");
            plan.Names.push_back({c.Kind, c.First()});
            continue;
        }
        // Columns of one, two or four bytes whose bytes lie close together in the
        // record go through the windows byte by byte.
        if (c.Width == 1 || c.Width == 2 || c.Width == 4) {
            const auto [lo, hi] = std::minmax_element(c.Target.begin(), c.Target.begin() + c.Width);
            if (*hi - *lo < Lanes) {
                for (int k = 0; k < c.Width; ++k)
                    singles.push_back({c.Kind, c.First(), c.Target[size_t(k)], c.Width, k, *lo, *hi});
                continue;
            }
        }
        bool consecutive = true, pairs = c.Width % 2 == 0;
        for (int k = 0; k < c.Width; ++k) {
            consecutive = consecutive && c.Target[size_t(k)] == c.Target[0] + k;
            if (pairs && k >= 2)
                pairs = c.Target[size_t(k)] == c.Target[size_t(k - 2)] + 1;
        }
        if (consecutive)
            plan.Runs.push_back({c.Kind, c.First(), c.Width, c.Target[0]});
        else if (pairs && c.Width == 8 && std::endian::native == std::endian::little)
            plan.Pairs.push_back({c.Kind, c.First(), c.Width, c.Target[0], c.Target[1]});
        else
            for (int k = 0; k < c.Width; ++k)
                plan.Bytes.push_back({c.Kind, c.First(), c.Width, k, c.Target[size_t(k)]});
    }
    // The column bytes of each kind into windows, from the lowest record byte
    // up; a window with few of them is cheaper one byte at a time.
    for (TRecKind kind : {TRecKind::Weapon, TRecKind::Unit, TRecKind::Formation}) {
        std::vector<TLane> lanes;
        for (const TLane& l : singles)
            if (l.Kind == kind)
                lanes.push_back(l);
        std::sort(lanes.begin(), lanes.end(), [](const TLane& a, const TLane& b) { return a.Target < b.Target; });
        const int size = int(RecordSize(kind));
        size_t next = 0;
        while (next < lanes.size()) {
            const int start = lanes[next].Target;
            const int window = std::min(start, size - Lanes);
            TGroup g {kind, window, {}, {}, {}, {}, false, 0, {}};
            std::fill(std::begin(g.Src), std::end(g.Src), -1);
            size_t end = next;
            // A column with a byte outside the window ends it.
            auto fits = [&](const TLane& l) {
                return l.Target < window + Lanes && l.SibLo >= window && l.SibHi < window + Lanes;
            };
            while (end < lanes.size() && fits(lanes[end]))
                ++end;
            // The vector paths read whole blocks of 32 entries: the last block
            // must still lie inside the file.
            bool inside = true;
            for (size_t k = next; k < end; ++k)
                inside = inside && lanes[k].First + lanes[k].Width * (((MaxUnits + 31) / 32) * 32) <= MobFileSize;
            // Every byte of a column in the window, or the column goes byte by byte.
            bool whole = true;
            for (size_t k = next; k < end; ++k) {
                const auto same = std::count_if(lanes.begin() + long(next), lanes.begin() + long(end),
                                                [&](const TLane& l) { return l.First == lanes[k].First; });
                whole = whole && same == lanes[k].Width;
            }
            if (end - next >= 3 && inside && whole) {
                for (size_t k = next; k < end; ++k) {
                    const int s = lanes[k].Target - window;
                    g.Src[s] = lanes[k].First;
                    g.Width[s] = uint8_t(lanes[k].Width);
                    g.K[s] = uint8_t(lanes[k].K);
                    g.Mask[s] = 0xFF;
                }
                for (int s = 0; s < Lanes; ++s)
                    if (g.Src[s] >= 0)
                        g.Active[g.ActiveCount++] = uint8_t(s);
                plan.Groups.push_back(g);
            } else {
                for (size_t k = next; k < end; ++k)
                    plan.Bytes.push_back({kind, lanes[k].First, lanes[k].Width, lanes[k].K, lanes[k].Target});
            }
            if (end == next) { // a column that fits no window
                plan.Bytes.push_back({kind, lanes[next].First, lanes[next].Width, lanes[next].K, lanes[next].Target});
                ++end;
            }
            next = end;
        }
    }
    // Groups run first, highest window first; a group may then store its whole
    // window, since the steps after it rewrite every other byte of it, unless a
    // group that ran before it owns some of them.
    std::stable_sort(plan.Groups.begin(), plan.Groups.end(), [](const TGroup& a, const TGroup& b) {
        return a.Kind != b.Kind ? a.Kind < b.Kind : a.Window > b.Window;
    });
    for (size_t gi = 0; gi < plan.Groups.size(); ++gi) {
        TGroup& g = plan.Groups[gi];
        for (size_t gj = 0; gj < gi; ++gj) {
            const TGroup& e = plan.Groups[gj];
            if (e.Kind != g.Kind)
                continue;
            for (int s = 0; s < Lanes; ++s) {
                const int byte = e.Window + s;
                if (e.Src[s] >= 0 && byte >= g.Window && byte < g.Window + Lanes && g.Src[byte - g.Window] < 0)
                    g.Blend = true;
            }
        }
    }
    const auto& mask = ColumnByteMask();
    for (int i = 0; i < MobFileSize;) {
        int j = i;
        while (j < MobFileSize && mask[size_t(j)] == mask[size_t(i)])
            ++j;
        (mask[size_t(i)] ? plan.Columns : plan.Gaps).push_back({i, j});
        i = j;
    }
    return plan;
}

const TPlan& Plan()
{
    static const TPlan plan = BuildPlan();
    return plan;
}

template<int W>
void RunDecode(const uint8_t* src, uint8_t* dst, size_t stride, int n)
{
    for (int i = 0; i < n; ++i, src += W, dst += stride)
        std::memcpy(dst, src, W);
}

template<int W>
void RunEncode(const uint8_t* src, uint8_t* dst, size_t stride, int n)
{
    for (int i = 0; i < n; ++i, src += stride, dst += W)
        std::memcpy(dst, src, W);
}

void RunCopy(bool decode, const uint8_t* from, uint8_t* to, int width, size_t stride, int n)
{
    switch (width) {
    case 2: return decode ? RunDecode<2>(from, to, stride, n) : RunEncode<2>(from, to, stride, n);
    case 4: return decode ? RunDecode<4>(from, to, stride, n) : RunEncode<4>(from, to, stride, n);
    case 7: return decode ? RunDecode<7>(from, to, stride, n) : RunEncode<7>(from, to, stride, n);
    case 14: return decode ? RunDecode<14>(from, to, stride, n) : RunEncode<14>(from, to, stride, n);
    case 20: return decode ? RunDecode<20>(from, to, stride, n) : RunEncode<20>(from, to, stride, n);
    default: break;
    }
    for (int i = 0; i < n; ++i) {
        if (decode)
            std::memcpy(to + size_t(i) * stride, from + i * width, size_t(width));
        else
            std::memcpy(to + i * width, from + size_t(i) * stride, size_t(width));
    }
}

// Eight bytes a0 b0 a1 b1 a2 b2 a3 b3 (little-endian word) <-> a0..a3 and b0..b3.
inline void SplitPairs(uint64_t x, uint32_t& a, uint32_t& b)
{
    auto evens = [](uint64_t v) {
        v &= 0x00FF00FF00FF00FFull;
        v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
        v = (v | (v >> 16)) & 0x00000000FFFFFFFFull;
        return uint32_t(v);
    };
    a = evens(x);
    b = evens(x >> 8);
}

inline uint64_t JoinPairs(uint32_t a, uint32_t b)
{
    auto spread = [](uint64_t v) {
        v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
        v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
        return v;
    };
    return spread(a) | (spread(b) << 8);
}

inline uint64_t Load64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void Store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

// The slot of byte k of the column in slot s.
inline int Sibling(const TGroup& g, int s, int k)
{
    int t = 0;
    while (t < Lanes && !(g.Src[t] == g.Src[s] && g.K[t] == k))
        ++t;
    return t;
}

#if defined(__SSE2__)
// Byte transpose of a 16 x 16 block: out[j] byte i = in[i] byte j.
[[gnu::always_inline]] inline void Transpose16(__m128i r[Lanes])
{
    __m128i t[Lanes];
    for (int i = 0; i < 8; ++i) {
        t[2 * i] = _mm_unpacklo_epi8(r[2 * i], r[2 * i + 1]);
        t[2 * i + 1] = _mm_unpackhi_epi8(r[2 * i], r[2 * i + 1]);
    }
    for (int i = 0; i < 4; ++i) {
        r[4 * i + 0] = _mm_unpacklo_epi16(t[4 * i + 0], t[4 * i + 2]);
        r[4 * i + 1] = _mm_unpackhi_epi16(t[4 * i + 0], t[4 * i + 2]);
        r[4 * i + 2] = _mm_unpacklo_epi16(t[4 * i + 1], t[4 * i + 3]);
        r[4 * i + 3] = _mm_unpackhi_epi16(t[4 * i + 1], t[4 * i + 3]);
    }
    for (int i = 0; i < 2; ++i) {
        for (int c = 0; c < 4; ++c) {
            t[8 * i + 2 * c] = _mm_unpacklo_epi32(r[8 * i + c], r[8 * i + 4 + c]);
            t[8 * i + 2 * c + 1] = _mm_unpackhi_epi32(r[8 * i + c], r[8 * i + 4 + c]);
        }
    }
    for (int m = 0; m < 8; ++m) {
        r[2 * m] = _mm_unpacklo_epi64(t[m], t[8 + m]);
        r[2 * m + 1] = _mm_unpackhi_epi64(t[m], t[8 + m]);
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define VZ_HAVE_AVX2_PATH 1
#include <immintrin.h>

// The same transpose on two blocks at once: the low and high halves of each
// 256-bit register are independent 16 x 16 blocks.
[[gnu::target("avx2"), gnu::always_inline]] inline void Transpose16x2(__m256i r[Lanes])
{
    __m256i t[Lanes];
    for (int i = 0; i < 8; ++i) {
        t[2 * i] = _mm256_unpacklo_epi8(r[2 * i], r[2 * i + 1]);
        t[2 * i + 1] = _mm256_unpackhi_epi8(r[2 * i], r[2 * i + 1]);
    }
    for (int i = 0; i < 4; ++i) {
        r[4 * i + 0] = _mm256_unpacklo_epi16(t[4 * i + 0], t[4 * i + 2]);
        r[4 * i + 1] = _mm256_unpackhi_epi16(t[4 * i + 0], t[4 * i + 2]);
        r[4 * i + 2] = _mm256_unpacklo_epi16(t[4 * i + 1], t[4 * i + 3]);
        r[4 * i + 3] = _mm256_unpackhi_epi16(t[4 * i + 1], t[4 * i + 3]);
    }
    for (int i = 0; i < 2; ++i) {
        for (int c = 0; c < 4; ++c) {
            t[8 * i + 2 * c] = _mm256_unpacklo_epi32(r[8 * i + c], r[8 * i + 4 + c]);
            t[8 * i + 2 * c + 1] = _mm256_unpackhi_epi32(r[8 * i + c], r[8 * i + 4 + c]);
        }
    }
    for (int m = 0; m < 8; ++m) {
        r[2 * m] = _mm256_unpacklo_epi64(t[m], t[8 + m]);
        r[2 * m + 1] = _mm256_unpackhi_epi64(t[m], t[8 + m]);
    }
}

// Thirty-two records at a time; the remainder goes through the 16-record path.
[[gnu::target("avx2")]] int GroupDecode32(const TGroup& g, const uint8_t* img, const TRecArray& a, int begin, int end)
{
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g.Mask));
    const __m256i low = _mm256_set1_epi16(0x00FF);
    int i0 = begin;
    for (; i0 < end; i0 += 2 * Lanes) {
        const int n = std::min(2 * Lanes, end - i0);
        __m256i v[Lanes];
        for (int s = 0; s < Lanes; ++s)
            v[s] = _mm256_setzero_si256();
        for (int k = 0; k < g.ActiveCount; ++k) {
            const int s = g.Active[k];
            if (g.Width[s] == 1) {
                v[s] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(img + g.Src[s] + i0));
            } else if (g.Width[s] == 2) {
                const uint8_t* p = img + g.Src[s] + 2 * i0;
                __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
                __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
                if (g.K[s]) {
                    x = _mm256_srli_epi16(x, 8);
                    y = _mm256_srli_epi16(y, 8);
                } else {
                    x = _mm256_and_si256(x, low);
                    y = _mm256_and_si256(y, low);
                }
                // packus works per half: reorder the quarters back into record order.
                v[s] = _mm256_permute4x64_epi64(_mm256_packus_epi16(x, y), 0xD8);
            } else {
                // Thirty-two four-byte entries: byte K of each.
                const uint8_t* p = img + g.Src[s] + 4 * i0;
                const __m256i byte = _mm256_set1_epi32(0xFF);
                const int shift = 8 * g.K[s];
                __m256i x[4];
                for (int j = 0; j < 4; ++j)
                    x[j] = _mm256_and_si256(
                        _mm256_srli_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * j)), shift),
                        byte);
                const __m256i q = _mm256_packus_epi16(_mm256_packus_epi32(x[0], x[1]), _mm256_packus_epi32(x[2], x[3]));
                v[s] = _mm256_permutevar8x32_epi32(q, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
            }
        }
        // Records i0..i0+15 in the low half of every register, i0+16.. in the
        // high half, so the transpose yields record r low and r + 16 high.
        Transpose16x2(v);
        uint8_t* rec = a.Base + size_t(i0) * a.Stride + size_t(g.Window);
        uint8_t* rec2 = rec + size_t(Lanes) * a.Stride;
        const int lowCount = std::min(n, Lanes), highCount = n - lowCount;
        if (!g.Blend) {
            for (int r = 0; r < lowCount; ++r, rec += a.Stride)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(rec), _mm256_castsi256_si128(v[r]));
            for (int r = 0; r < highCount; ++r, rec2 += a.Stride)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(rec2), _mm256_extracti128_si256(v[r], 1));
            continue;
        }
        for (int r = 0; r < n; ++r, rec += a.Stride) {
            __m128i x = r < Lanes ? _mm256_castsi256_si128(v[r]) : _mm256_extracti128_si256(v[r - Lanes], 1);
            __m128i* p = reinterpret_cast<__m128i*>(rec);
            x = _mm_or_si128(_mm_andnot_si128(mask, _mm_loadu_si128(p)), _mm_and_si128(mask, x));
            _mm_storeu_si128(p, x);
        }
    }
    return i0;
}

[[gnu::target("avx2")]] int GroupEncode32(const TGroup& g, const TRecArray& a, uint8_t* img, int begin, int end)
{
    int i0 = begin;
    for (; i0 < end; i0 += 2 * Lanes) {
        const int n = std::min(2 * Lanes, end - i0);
        __m256i v[Lanes];
        const uint8_t* rec = a.Base + size_t(i0) * a.Stride + size_t(g.Window);
        const uint8_t* rec2 = rec + size_t(Lanes) * a.Stride;
        if (n == 2 * Lanes) {
            for (int r = 0; r < Lanes; ++r, rec += a.Stride, rec2 += a.Stride)
                v[r] =
                    _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(rec2), reinterpret_cast<const __m128i*>(rec));
        } else {
            // The last block: records past the end are zeros, never read.
            for (int r = 0; r < Lanes; ++r, rec += a.Stride, rec2 += a.Stride) {
                const __m128i lo = r < n ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rec)) : _mm_setzero_si128();
                const __m128i hi =
                    Lanes + r < n ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rec2)) : _mm_setzero_si128();
                v[r] = _mm256_set_m128i(hi, lo);
            }
        }
        Transpose16x2(v);
        for (int k = 0; k < g.ActiveCount; ++k) {
            const int s = g.Active[k];
            if (g.K[s] != 0)
                continue;
            // Low half: records i0..i0+15, high half: i0+16..i0+31.
            if (g.Width[s] == 1) {
                uint8_t* dst = img + g.Src[s] + i0;
                if (n == 2 * Lanes) {
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), v[s]);
                } else {
                    alignas(32) uint8_t tmp[2 * Lanes];
                    _mm256_store_si256(reinterpret_cast<__m256i*>(tmp), v[s]);
                    std::memcpy(dst, tmp, size_t(n));
                }
                continue;
            }
            const int w = g.Width[s];
            uint8_t* dst = img + g.Src[s] + w * i0;
            alignas(32) uint8_t tmp[8 * Lanes];
            uint8_t* out = n == 2 * Lanes ? dst : tmp;
            // unpack works per half: lo = records 0..7 | 16..23, hi = 8..15 | 24..31.
            const __m256i lo = _mm256_unpacklo_epi8(v[s], v[Sibling(g, s, 1)]);
            const __m256i hi = _mm256_unpackhi_epi8(v[s], v[Sibling(g, s, 1)]);
            if (w == 2) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(lo, hi, 0x20));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32), _mm256_permute2x128_si256(lo, hi, 0x31));
            } else {
                const __m256i lo2 = _mm256_unpacklo_epi8(v[Sibling(g, s, 2)], v[Sibling(g, s, 3)]);
                const __m256i hi2 = _mm256_unpackhi_epi8(v[Sibling(g, s, 2)], v[Sibling(g, s, 3)]);
                // e0 = records 0..3 | 16..19, e1 = 4..7 | 20..23, e2 = 8..11 | 24..27, e3 = 12..15 | 28..31
                const __m256i e0 = _mm256_unpacklo_epi16(lo, lo2), e1 = _mm256_unpackhi_epi16(lo, lo2);
                const __m256i e2 = _mm256_unpacklo_epi16(hi, hi2), e3 = _mm256_unpackhi_epi16(hi, hi2);
                __m256i* o = reinterpret_cast<__m256i*>(out);
                _mm256_storeu_si256(o + 0, _mm256_permute2x128_si256(e0, e1, 0x20));
                _mm256_storeu_si256(o + 1, _mm256_permute2x128_si256(e2, e3, 0x20));
                _mm256_storeu_si256(o + 2, _mm256_permute2x128_si256(e0, e1, 0x31));
                _mm256_storeu_si256(o + 3, _mm256_permute2x128_si256(e2, e3, 0x31));
            }
            if (out == tmp)
                std::memcpy(dst, tmp, size_t(w * n));
        }
    }
    return i0;
}

bool wideAllowed = true;

bool HaveAvx2()
{
    static const bool have = [] {
        __builtin_cpu_init(); // also safe when first asked during static start-up
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return have && wideAllowed;
}
#endif

void GroupDecode(const TGroup& g, const uint8_t* img, const TRecArray& a, int begin, int end)
{
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g.Mask));
    int start = begin;
#ifdef VZ_HAVE_AVX2_PATH
    if (HaveAvx2())
        start = GroupDecode32(g, img, a, begin, end);
#endif
    for (int i0 = start; i0 < end; i0 += Lanes) {
        // Reading past the last entry stays inside the image (checked when the
        // plan is made).
        __m128i v[Lanes];
        const __m128i low = _mm_set1_epi16(0x00FF);
        for (int s = 0; s < Lanes; ++s) {
            if (g.Src[s] < 0) {
                v[s] = _mm_setzero_si128();
            } else if (g.Width[s] == 1) {
                v[s] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(img + g.Src[s] + i0));
            } else if (g.Width[s] == 2) {
                // Sixteen two-byte entries: keep byte K of each.
                const uint8_t* p = img + g.Src[s] + 2 * i0;
                __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
                if (g.K[s]) {
                    a = _mm_srli_epi16(a, 8);
                    b = _mm_srli_epi16(b, 8);
                } else {
                    a = _mm_and_si128(a, low);
                    b = _mm_and_si128(b, low);
                }
                v[s] = _mm_packus_epi16(a, b);
            } else {
                // Sixteen four-byte entries: byte K of each (values below 256
                // pass the signed 32-to-16 pack unchanged).
                const uint8_t* p = img + g.Src[s] + 4 * i0;
                const __m128i byte = _mm_set1_epi32(0xFF);
                const int shift = 8 * g.K[s];
                __m128i x[4];
                for (int j = 0; j < 4; ++j)
                    x[j] = _mm_and_si128(_mm_srl_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * j)),
                                                       _mm_cvtsi32_si128(shift)),
                                         byte);
                v[s] = _mm_packus_epi16(_mm_packs_epi32(x[0], x[1]), _mm_packs_epi32(x[2], x[3]));
            }
        }
        Transpose16(v);
        const int n = std::min(Lanes, end - i0);
        uint8_t* rec = a.Base + size_t(i0) * a.Stride + size_t(g.Window);
        if (g.Blend) {
            for (int r = 0; r < n; ++r, rec += a.Stride) {
                __m128i* p = reinterpret_cast<__m128i*>(rec);
                const __m128i old = _mm_loadu_si128(p);
                _mm_storeu_si128(p, _mm_or_si128(_mm_andnot_si128(mask, old), _mm_and_si128(mask, v[r])));
            }
        } else {
            for (int r = 0; r < n; ++r, rec += a.Stride)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(rec), v[r]);
        }
    }
}

void GroupEncode(const TGroup& g, const TRecArray& a, uint8_t* img, int begin, int end)
{
    int start = begin;
#ifdef VZ_HAVE_AVX2_PATH
    if (HaveAvx2())
        start = GroupEncode32(g, a, img, begin, end);
#endif
    for (int i0 = start; i0 < end; i0 += Lanes) {
        const int n = std::min(Lanes, end - i0);
        __m128i v[Lanes];
        const uint8_t* rec = a.Base + size_t(i0) * a.Stride + size_t(g.Window);
        for (int r = 0; r < Lanes; ++r, rec += a.Stride)
            v[r] = r < n ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rec)) : _mm_setzero_si128();
        Transpose16(v);
        for (int s = 0; s < Lanes; ++s) {
            if (g.Src[s] < 0 || g.K[s] != 0)
                continue;
            if (g.Width[s] == 1) {
                uint8_t* dst = img + g.Src[s] + i0;
                if (n == Lanes) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v[s]);
                } else {
                    alignas(16) uint8_t tmp[Lanes];
                    _mm_store_si128(reinterpret_cast<__m128i*>(tmp), v[s]);
                    std::memcpy(dst, tmp, size_t(n));
                }
                continue;
            }
            // A two- or four-byte column: interleave its bytes again.
            const int w = g.Width[s];
            alignas(16) uint8_t tmp[4 * Lanes];
            __m128i* o = reinterpret_cast<__m128i*>(tmp);
            const __m128i lo = _mm_unpacklo_epi8(v[s], v[Sibling(g, s, 1)]); // records 0..7
            const __m128i hi = _mm_unpackhi_epi8(v[s], v[Sibling(g, s, 1)]); // records 8..15
            if (w == 2) {
                _mm_store_si128(o, lo);
                _mm_store_si128(o + 1, hi);
            } else {
                const __m128i lo2 = _mm_unpacklo_epi8(v[Sibling(g, s, 2)], v[Sibling(g, s, 3)]);
                const __m128i hi2 = _mm_unpackhi_epi8(v[Sibling(g, s, 2)], v[Sibling(g, s, 3)]);
                _mm_store_si128(o, _mm_unpacklo_epi16(lo, lo2));
                _mm_store_si128(o + 1, _mm_unpackhi_epi16(lo, lo2));
                _mm_store_si128(o + 2, _mm_unpacklo_epi16(hi, hi2));
                _mm_store_si128(o + 3, _mm_unpackhi_epi16(hi, hi2));
            }
            std::memcpy(img + g.Src[s] + w * i0, tmp, size_t(w * n));
        }
    }
}
#else
void GroupDecode(const TGroup& g, const uint8_t* img, const TRecArray& a, int begin, int end)
{
    for (int s = 0; s < Lanes; ++s) {
        if (g.Src[s] < 0)
            continue;
        uint8_t* dst = a.Base + size_t(begin) * a.Stride + size_t(g.Window + s);
        for (int i = begin; i < end; ++i, dst += a.Stride)
            *dst = img[g.Src[s] + g.Width[s] * i + g.K[s]];
    }
}

void GroupEncode(const TGroup& g, const TRecArray& a, uint8_t* img, int begin, int end)
{
    for (int s = 0; s < Lanes; ++s) {
        if (g.Src[s] < 0)
            continue;
        const uint8_t* src = a.Base + size_t(begin) * a.Stride + size_t(g.Window + s);
        for (int i = begin; i < end; ++i, src += a.Stride)
            img[g.Src[s] + g.Width[s] * i + g.K[s]] = *src;
    }
}
#endif

// Copies [from, to) of src to dst; the many one- and two-byte gaps without a call.
inline void CopyRange(const uint8_t* src, uint8_t* dst, int from, int to)
{
    if (to - from <= 2) {
        for (int i = from; i < to; ++i)
            dst[i] = src[i];
        return;
    }
    std::memcpy(dst + from, src + from, size_t(to - from));
}

} // namespace

void UseWideVectors(bool on)
{
#ifdef VZ_HAVE_AVX2_PATH
    wideAllowed = on;
#else
    (void)on;
#endif
}

// Decoding takes the records through every step in chunks, so that a chunk of
// the document stays in the first-level cache while all its columns are moved.
constexpr int Chunk = 2 * Lanes;

void DecodeByPlan(const uint8_t* img, TMobData& doc)
{
    const TPlan& plan = Plan();
    // Outside: the gaps from the image, zeros in the columns.
    uint8_t* outside = doc.Outside.data();
    for (auto [from, to] : plan.Gaps)
        CopyRange(img, outside, from, to);
    for (auto [from, to] : plan.Columns)
        std::memset(outside + from, 0, size_t(to - from));
    for (TRecKind kind : {TRecKind::Weapon, TRecKind::Unit, TRecKind::Formation}) {
        const TRecArray a = ArrayOf(doc, kind);
        for (int begin = 0; begin < a.Count; begin += Chunk) {
            const int end = std::min(a.Count, begin + Chunk), n = end - begin;
            uint8_t* recs = a.Base + size_t(begin) * a.Stride;
            for (const TGroup& g : plan.Groups)
                if (g.Kind == kind)
                    GroupDecode(g, img, a, begin, end);
            // Each name reads its entry and the byte before it.
            for (const TName& c : plan.Names) {
                if (c.Kind != kind)
                    continue;
                const char* src = reinterpret_cast<const char*>(img + c.First) + begin * TMobName::MaxLen - 1;
                uint8_t* rec = recs;
                for (int i = 0; i < n; ++i, src += TMobName::MaxLen, rec += a.Stride)
                    reinterpret_cast<TMobName*>(rec)->AssignEntryAfter(src); // the name is the first member
            }
            for (const TRun& c : plan.Runs)
                if (c.Kind == kind)
                    RunCopy(true, img + c.First + c.Width * begin, recs + c.Target, c.Width, a.Stride, n);
            for (const TPairs& c : plan.Pairs) {
                if (c.Kind != kind)
                    continue;
                const uint8_t* src = img + c.First + 8 * begin;
                uint8_t* rec = recs;
                for (int i = 0; i < n; ++i, src += 8, rec += a.Stride) {
                    uint32_t x, y;
                    SplitPairs(Load64(src), x, y);
                    std::memcpy(rec + c.A, &x, 4);
                    std::memcpy(rec + c.B, &y, 4);
                }
            }
            for (const TByte& c : plan.Bytes) {
                if (c.Kind != kind)
                    continue;
                const size_t width = size_t(c.Width), stride = a.Stride;
                const uint8_t* src = img + c.First + c.K + width * size_t(begin);
                uint8_t* dst = recs + c.Target;
                for (int i = 0; i < n; ++i, src += width, dst += stride)
                    *dst = *src;
            }
        }
    }
}

void EncodeByPlan(const TMobData& doc, uint8_t* img)
{
    const TPlan& plan = Plan();
    for (TRecKind kind : {TRecKind::Weapon, TRecKind::Unit, TRecKind::Formation}) {
        const TRecArray a = ArrayOf(doc, kind);
        // Column by column: the image is written in long runs.
        for (int begin = 0; begin < a.Count; begin += a.Count) {
            const int end = a.Count, n = end - begin;
            const uint8_t* recs = a.Base + size_t(begin) * a.Stride;
            // Names first: each entry is stored with one byte more, which the next
            // entry, or the gap after the column, then overwrites.
            for (const TName& c : plan.Names) {
                if (c.Kind != kind)
                    continue;
                char* dst = reinterpret_cast<char*>(img + c.First) + begin * TMobName::MaxLen;
                const uint8_t* rec = recs;
                for (int i = 0; i < n; ++i, dst += TMobName::MaxLen, rec += a.Stride)
                    reinterpret_cast<const TMobName*>(rec)->StoreEntry(dst);
            }
            for (const TGroup& g : plan.Groups)
                if (g.Kind == kind)
                    GroupEncode(g, a, img, begin, end);
            for (const TRun& c : plan.Runs)
                if (c.Kind == kind)
                    RunCopy(false, recs + c.Target, img + c.First + c.Width * begin, c.Width, a.Stride, n);
            for (const TPairs& c : plan.Pairs) {
                if (c.Kind != kind)
                    continue;
                uint8_t* dst = img + c.First + 8 * begin;
                const uint8_t* rec = recs;
                for (int i = 0; i < n; ++i, dst += 8, rec += a.Stride) {
                    uint32_t x, y;
                    std::memcpy(&x, rec + c.A, 4);
                    std::memcpy(&y, rec + c.B, 4);
                    Store64(dst, JoinPairs(x, y));
                }
            }
            for (const TByte& c : plan.Bytes) {
                if (c.Kind != kind)
                    continue;
                const size_t width = size_t(c.Width), stride = a.Stride;
                uint8_t* dst = img + c.First + c.K + width * size_t(begin);
                const uint8_t* src = recs + c.Target;
                for (int i = 0; i < n; ++i, dst += width, src += stride)
                    *dst = *src;
            }
        }
    }
    // The gaps last: they also take back the byte after each name column.
    for (auto [from, to] : plan.Gaps)
        CopyRange(doc.Outside.data(), img, from, to);
}

} // namespace vz
