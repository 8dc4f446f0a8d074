#include "Randmob.h"

#include "Mobrecords.h"

#include <utility>

#include <random>

namespace vztest {

QByteArray RandomMobImage(uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray img(vz::MobFileSize, '\0');
    for (int p = 0; p < vz::MobFileSize; ++p)
        img[p] = char(byte(rng));

    int next = 1; // the next byte value 1..255 the spelled-out names still need
    constexpr int width = vz::TMobName::MaxLen;
    for (auto [base, count] : {std::pair {0, vz::MaxWeapons}, {9250, vz::MaxUnits}, {32500, vz::MaxFormations}}) {
        for (int i = 1; i <= count; ++i) {
            char* e = img.data() + base + width * i;
            if (i % 10 == 0) {
                std::fill(e, e + width, '\0'); // an empty record
                continue;
            }
            if (next <= 255) {
                for (int k = 0; k < width; ++k)
                    e[k] = char(next <= 255 ? next++ : 'x');
                continue;
            }
            // A random name: all bytes after the first NUL become NUL.
            bool ended = false;
            for (int k = 0; k < width; ++k) {
                ended = ended || e[k] == '\0';
                if (ended)
                    e[k] = '\0';
            }
        }
    }
    return img;
}

} // namespace vztest
