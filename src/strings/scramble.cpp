#include <array>

#include "strings/stringl_state.h"
#include "vyrkestrum/host/random.h"
#include "vyrkestrum/strings/text_coding.h"

namespace vyr {
namespace {

// The seed the tables are built from when the module starts. Texts scrambled with it can only be
// unscrambled with the same seed and generator, so it never changes.
constexpr Integer BuiltInSeed = 0x4B657374;

struct TScrambleTables {
  std::array<Byte, 256> Forward{}, Inverse{};
  bool Built = false;
};
TScrambleTables Tables;

std::string MapThrough(const std::string& s, const std::array<Byte, 256>& table) {
  // Tables are built at module start; a call from a static initialiser that runs before it
  // still finds working tables.
  if (!Tables.Built) detail::BuildDefaultScrambleTables();
  std::string result(s.size(), '\0');
  for (std::size_t i = 0; i < s.size(); ++i) result[i] = static_cast<char>(table[static_cast<unsigned char>(s[i])]);
  return result;
}

}  // namespace

void InitScramble(Integer seed) {
  RandSeed = seed;
  Tables.Forward.fill(0);
  Tables.Inverse.fill(0);
  // Each code draws codes 1..255 until it meets one still free. The generator has full period,
  // so every code is met; the expected number of draws is about 255 * ln 255.
  for (int b = 1; b <= 255; ++b) {
    Integer r = 0;
    do r = Random(255) + 1;
    while (Tables.Inverse[static_cast<std::size_t>(r)] != 0);
    Tables.Forward[static_cast<std::size_t>(b)] = static_cast<Byte>(r);
    Tables.Inverse[static_cast<std::size_t>(r)] = static_cast<Byte>(b);
  }
  Tables.Built = true;
}

std::string Scramble(const std::string& s) { return MapThrough(s, Tables.Forward); }
std::string DeScramble(const std::string& s) { return MapThrough(s, Tables.Inverse); }

namespace detail {
void BuildDefaultScrambleTables() {
  const Integer saved = RandSeed;
  InitScramble(BuiltInSeed);
  RandSeed = saved;
}
}  // namespace detail

}  // namespace vyr
