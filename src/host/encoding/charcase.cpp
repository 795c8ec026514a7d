/*
 * Case mapping and comparison of 8-bit strings through 256-byte tables built at compile time: an
 * ASCII pair that maps only A-Z and a-z, and an ANSI pair that adds the Windows-1252 letters. Each
 * function looks up every byte in one table and then either copies the mapped result or compares
 * the mapped bytes, returning -1, 0 or 1. The exact comparisons use the identity table, so they
 * order by raw unsigned byte value.
 */
#include "vyrkestrum/host/charcase.h"

#include <array>
#include <cstddef>

namespace vyr {
namespace {

using CaseTable = std::array<unsigned char, 256>;

constexpr CaseTable IdentityTable() {
  CaseTable t{};
  for (std::size_t i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  return t;
}

constexpr void AddPair(CaseTable& upper, CaseTable& lower, unsigned up, unsigned low) {
  upper[low] = static_cast<unsigned char>(up);
  lower[up] = static_cast<unsigned char>(low);
}

struct CaseTables {
  CaseTable Upper, Lower;
};

constexpr CaseTables MakeAsciiTables() {
  CaseTables t{IdentityTable(), IdentityTable()};
  for (unsigned c = 'A'; c <= 'Z'; ++c) AddPair(t.Upper, t.Lower, c, c + 0x20);
  return t;
}

constexpr CaseTables MakeAnsiTables() {
  CaseTables t = MakeAsciiTables();
  // Bytes 0xC0-0xDE pair with 0xE0-0xFE, except 0xD7 (multiplication sign), whose +0x20 partner
  // 0xF7 is the division sign and not its lower case.
  for (unsigned c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) AddPair(t.Upper, t.Lower, c, c + 0x20);
  // These pairs differ by 0x10, and 0x9F/0xFF by 0x60, outside the +0x20 pattern, so they are
  // listed by hand.
  AddPair(t.Upper, t.Lower, 0x8A, 0x9A);
  AddPair(t.Upper, t.Lower, 0x8C, 0x9C);
  AddPair(t.Upper, t.Lower, 0x8E, 0x9E);
  AddPair(t.Upper, t.Lower, 0x9F, 0xFF);
  return t;
}

constexpr CaseTables kAscii = MakeAsciiTables();
constexpr CaseTables kAnsi = MakeAnsiTables();

inline unsigned char Map(const CaseTable& t, char c) { return t[static_cast<unsigned char>(c)]; }

std::string MapAll(const CaseTable& t, const std::string& s) {
  std::string out(s.size(), '\0');
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = static_cast<char>(Map(t, s[i]));
  return out;
}

inline Integer Sign(int d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Compares the mapped bytes of two ranges; the shorter range is smaller when it is a prefix.
Integer CompareMapped(const CaseTable& t, const char* a, std::size_t na, const char* b, std::size_t nb) {
  const std::size_t n = na < nb ? na : nb;
  for (std::size_t i = 0; i < n; ++i) {
    // Mapped bytes are compared as unsigned values 0-255, so 0xE9 sorts after 'z' instead of below
    // it as a negative char.
    const int d = int{Map(t, a[i])} - int{Map(t, b[i])};
    if (d != 0) return Sign(d);
  }
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

Integer CompareMapped(const CaseTable& t, const std::string& a, const std::string& b) {
  return CompareMapped(t, a.data(), a.size(), b.data(), b.size());
}

// Zero-terminated comparison of at most maxLen characters.
Integer CompareZ(const CaseTable& t, const char* a, const char* b, std::size_t maxLen) {
  // A null pointer compares as the empty string.
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (std::size_t i = 0; i < maxLen; ++i) {
    const int d = int{Map(t, a[i])} - int{Map(t, b[i])};
    if (d != 0) return Sign(d);
    // The terminator is checked after the difference, so a string that ends first differs from the
    // other's nonzero byte; a MaxLen of 0 returns 0.
    if (a[i] == '\0') return 0;
  }
  return 0;
}

// The largest size_t, so the unlimited comparisons stop only at a difference or a shared
// terminator.
constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);
const CaseTable kExact = IdentityTable();

}  // namespace

// Only ASCII letters change; 0xE9 comes back unchanged, unlike AnsiUpperChar.
Char UpCase(Char C) { return static_cast<Char>(Map(kAscii.Upper, C)); }
Char LowCase(Char C) { return static_cast<Char>(Map(kAscii.Lower, C)); }
Char AnsiUpperChar(Char C) { return static_cast<Char>(Map(kAnsi.Upper, C)); }
Char AnsiLowerChar(Char C) { return static_cast<Char>(Map(kAnsi.Lower, C)); }

std::string UpperCase(const std::string& S) { return MapAll(kAscii.Upper, S); }
std::string LowerCase(const std::string& S) { return MapAll(kAscii.Lower, S); }
Integer CompareStr(const std::string& S1, const std::string& S2) { return CompareMapped(kExact, S1, S2); }
// Folding to upper case puts '_' (0x5F) after the letters: "_" against "a" compares 0x5F with 0x41
// and returns 1, while AnsiCompareText folds to lower and returns -1 for the same pair.
Integer CompareText(const std::string& S1, const std::string& S2) { return CompareMapped(kAscii.Upper, S1, S2); }
Boolean SameText(const std::string& S1, const std::string& S2) {
  // The length test only cuts the work short; CompareText already returns nonzero for different
  // lengths.
  return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

std::string AnsiUpperCase(const std::string& S) { return MapAll(kAnsi.Upper, S); }
std::string AnsiLowerCase(const std::string& S) { return MapAll(kAnsi.Lower, S); }
Integer AnsiCompareStr(const std::string& S1, const std::string& S2) { return CompareMapped(kExact, S1, S2); }
Integer AnsiCompareText(const std::string& S1, const std::string& S2) { return CompareMapped(kAnsi.Lower, S1, S2); }
Boolean AnsiSameStr(const std::string& S1, const std::string& S2) { return S1 == S2; }
Boolean AnsiSameText(const std::string& S1, const std::string& S2) {
  return S1.size() == S2.size() && AnsiCompareText(S1, S2) == 0;
}

Integer AnsiStrComp(const char* S1, const char* S2) { return CompareZ(kExact, S1, S2, kUnlimited); }
Integer AnsiStrIComp(const char* S1, const char* S2) { return CompareZ(kAnsi.Lower, S1, S2, kUnlimited); }
Integer AnsiStrLComp(const char* S1, const char* S2, Cardinal MaxLen) { return CompareZ(kExact, S1, S2, MaxLen); }
Integer AnsiStrLIComp(const char* S1, const char* S2, Cardinal MaxLen) { return CompareZ(kAnsi.Lower, S1, S2, MaxLen); }

}  // namespace vyr
