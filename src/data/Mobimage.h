#pragma once
// A mob file image and the records it holds, converted by walking the field
// tables: every element of every field of every record, one at a time.
#include "Mobrecords.h"

#include <cstdint>

namespace vz {

// img: MobFileSize bytes. Every field, name and Outside byte of doc is assigned.
void DecodeImage(const uint8_t* img, TMobData& doc);
// img: MobFileSize bytes, every one of them written.
void EncodeImage(const TMobData& doc, uint8_t* img);

} // namespace vz
