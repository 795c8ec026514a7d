// Scalar type names shared by the whole library and its users.
// Docs: docs/foundation.md
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vyr {

using Integer = std::int32_t;
using Int64 = std::int64_t;
using Cardinal = std::uint32_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using Boolean = bool;
using Double = double;
using Single = float;
using Extended = long double;  // 80-bit x87 format with g++ and MinGW on x86
using Char = char;
using TColor = std::uint32_t;  // 0x00BBGGRR; a non-zero high byte marks a system colour

}  // namespace vyr
