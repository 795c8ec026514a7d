// Colour names and the hexadecimal text form of colours.
#include "vyrkestrum/colours/color_names.h"

#include <array>

#include "colours/color_table.h"
#include "strings/number_readers.h"

namespace vyr {
namespace {

// Together the two checks give the name list, the name table and the value table one length, so an
// index valid in one is valid in all.
static_assert(TColorNameList::size() == detail::kColorTableSize);
static_assert(std::size(AllVYRColors) == detail::kColorTableSize);

// The names as std::string, made on first use (thread-safe), so that no static-initialisation
// order can expose them unbuilt.
const std::array<std::string, detail::kColorTableSize>& NameStrings() {
  // The lambda runs once, on the first call, and copies every name in table order.
  static const auto names = [] {
    std::array<std::string, detail::kColorTableSize> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::string(detail::kColorNames[i]);
    return out;
  }();
  return names;
}

}  // namespace

const std::string& TColorNameList::operator[](std::size_t Index) const {
  // An index past the end returns a reference to this static empty string rather than failing.
  static const std::string empty;
  return Index < size() ? NameStrings()[Index] : empty;
}
const std::string* TColorNameList::begin() const { return NameStrings().data(); }
const std::string* TColorNameList::end() const { return NameStrings().data() + size(); }

std::string ColorToHexStr(TColor Color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(8, '0');
  // Digits are filled from the right, four bits at a time, always eight of them, so 0x000080 gives
  // "00000080".
  for (auto i = out.size(); i-- > 0; Color >>= 4) out[i] = kDigits[Color & 0xFu];
  return out;
}

std::string ObtainColorName(TColor Color, Boolean WithHex) {
  std::string hex(1, '$');
  hex += ColorToHexStr(Color);
  // Only the first row holding the value counts, so a value shared by several names reports the
  // lowest index.
  for (std::size_t i = 0; i < detail::kColorTableSize; ++i) {
    if (AllVYRColors[i] != Color) continue;
    const std::string_view name = detail::kColorNames[i];
    if (!WithHex) return std::string(name);
    // For 0x000080 this gives "$00000080 (clMaroon)".
    return hex.append(" (cl").append(name).append(")");
  }
  return hex;
}

std::string ObtainColorName(TColor Color) { return ObtainColorName(Color, false); }

TColor HexStrToColor(const std::string& Text) {
  // Only spaces are trimmed; a text that is empty or all spaces gives 0.
  const auto first = Text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  const auto last = Text.find_last_not_of(' ');
  Integer pos = 1;
  return static_cast<TColor>(detail::ReadHexadecimal(Text.substr(first, last - first + 1), pos));
}

}  // namespace vyr
