#pragma once
// Random mob images for round-trip tests: every column byte random (so 16-bit
// fields take their full range), non-zero bytes outside the columns, names that
// together hold every byte value 1..255, and some empty records whose other
// fields are still random. Name entries are NUL-padded after the name, so the
// codec writes the image back byte for byte.
#include <QByteArray>
#include <cstdint>

namespace vztest {

QByteArray RandomMobImage(uint32_t seed);

} // namespace vztest
