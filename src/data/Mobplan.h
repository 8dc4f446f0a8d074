#pragma once
// The layout table turned into copy steps, so that a whole mob is converted in a
// few passes: one-byte columns move sixteen records at a time through a byte
// transpose, runs of consecutive bytes move as blocks. Built once from
// MobColumns(); the decoder and the encoder walk the same steps in opposite
// directions.
#include "Mobrecords.h"

#include <cstdint>

namespace vz {

// img: MobFileSize bytes. Every field, name and Outside byte of doc is assigned.
void DecodeByPlan(const uint8_t* img, TMobData& doc);
// img: MobFileSize bytes, every one of them written.
void EncodeByPlan(const TMobData& doc, uint8_t* img);

// For tests: false keeps the codec to its 16-record vector path even where the
// processor offers the 32-record one.
void UseWideVectors(bool on);

} // namespace vz
