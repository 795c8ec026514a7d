// A set of 8-bit characters, and the word separators of the string functions.
// Docs: docs/strings-functions.md
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// A set of characters (codes 0 to 255), usable in constant expressions. Membership is tested
// with Contains(c) or Set[c].
class VYR_API TCharSet {
 public:
  constexpr TCharSet() = default;
  // The set of the characters of Chars (a string_view, so that code 0 can be a member).
  constexpr explicit TCharSet(std::string_view Chars) {
    for (char c : Chars) Include(c);
  }

  constexpr Boolean Contains(Char C) const {
    const auto b = static_cast<unsigned char>(C);
    return (FBits[b >> 6] >> (b & 63)) & 1u;
  }
  constexpr Boolean operator[](Char C) const { return Contains(C); }

  constexpr void Include(Char C) {
    const auto b = static_cast<unsigned char>(C);
    FBits[b >> 6] |= std::uint64_t{1} << (b & 63);
  }
  constexpr void Exclude(Char C) {
    const auto b = static_cast<unsigned char>(C);
    FBits[b >> 6] &= ~(std::uint64_t{1} << (b & 63));
  }
  // Includes the codes First to Last (nothing when Last < First).
  constexpr void IncludeRange(Byte First, Byte Last) {
    for (unsigned b = First; b <= Last; ++b) Include(static_cast<Char>(b));
  }

  constexpr Boolean Empty() const { return (FBits[0] | FBits[1] | FBits[2] | FBits[3]) == 0; }
  friend constexpr bool operator==(const TCharSet&, const TCharSet&) = default;

 private:
  std::uint64_t FBits[4]{};
};

// The word separators: the characters with codes 0, 10 and 13, the blank, the double quote and
// # % ' ( ) * + , - . / : ; < = > [ \ ] { }.
inline constexpr TCharSet WordSeps{std::string_view("\0\n\r \"#%'()*+,-./:;<=>[\\]{}", 26)};

}  // namespace vyr
