#pragma once
// For tests only: how much work the JSON reader's parse did.
#include <cstddef>

namespace vz::mobtool::seam {

// The events the last call of MobFromJson handled while parsing (values, keys and
// ends of arrays and objects); it grows in step with the input's size.
size_t LastParseSteps();

} // namespace vz::mobtool::seam
