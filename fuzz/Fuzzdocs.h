#pragma once
// Documents that start the fuzz corpora: every byte value in names, full-length and
// empty names over non-zero fields, and references on and beyond the table edges.
#include "Mobrecords.h"

#include <memory>

namespace vzfuzz {

// Variant 0 is all zero; the others differ in their values. Deterministic.
std::unique_ptr<vz::TMobData> MakeFuzzMob(unsigned variant);

} // namespace vzfuzz
