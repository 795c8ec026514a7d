// Pronounceable random passwords from the process-wide generator.
#include <algorithm>

#include "vyrkestrum/filesys/paths.h"
#include "vyrkestrum/host/random.h"

namespace vyr {

namespace {

constexpr char Vowels[] = "aeiouy";
constexpr char Consonants[] = "bcdfghjklmnpqrstvwxz";
constexpr char Specials[] = "_!$%#=";

}  // namespace

// The length is clamped to 4..14; an odd length opens with a vowel, then consonant-vowel pairs
// fill all but two places, which the two digits of a number take, inserted at index 6 or at the
// end: 7 gives a vowel, two pairs, then the digits.
std::string InventPassword(Integer Length) {
  const Integer n = std::clamp<Integer>(Length, 4, 14);
  std::string s;
  if (n % 2 == 1) s += Vowels[Random(6)];
  for (Integer pair = 1; pair <= n / 2 - 1; ++pair) {
    s += Consonants[Random(20)];
    s += Vowels[Random(6)];
  }
  const Integer number = Random(100);
  const std::string digits{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
  s.insert(std::min<std::size_t>(6, s.size()), digits);
  return s;
}

std::string InventPassword(Integer Length, Boolean MixedCase, Boolean SpecialChars) {
  std::string s = InventPassword(Length);
  // Only the first Length characters change, capped at the password's size.
  const std::size_t last = static_cast<std::size_t>(std::clamp<Integer>(Length, 0, static_cast<Integer>(s.size())));
  if (MixedCase)
    for (std::size_t i = 0; i < last; ++i)
      if (Random() > 0.5 && s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 'a' + 'A');
  if (SpecialChars)
    for (std::size_t i = 0; i < last; ++i)
      if (Random() > 0.8) {
        const Integer k = Random(16) + 1;
        // A k of 1 to 6 picks a special mark, a higher k the digit k - 7.
        s[i] = k <= 6 ? Specials[k - 1] : static_cast<char>('0' + k - 7);
      }
  return s;
}

}  // namespace vyr
