// The name column of the named-colour table as constant data (the values are AllVYRColors).
#pragma once
#include <cstddef>
#include <string_view>

namespace vyr::detail {

inline constexpr std::size_t kColorTableSize = 466;
extern const std::string_view kColorNames[kColorTableSize];

}  // namespace vyr::detail
