// A tour of the library for a new user: prints a few of its tables.
#include <vyrkestrum/VYR_univconst.h>
#include <vyrkestrum/VYR_vyrbase.h>

#include <cstdio>
#include <string>

namespace {

// The library's texts are Windows-1252; terminals today expect UTF-8. Letters 0xA0..0xFF are
// the same code points in both, which covers every word of the language tables.
std::string ForTerminal(const std::string& cp1252) {
  std::string out;
  for (unsigned char c : cp1252) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0xA0) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += '?';
    }
  }
  return out;
}

void ShowModules() {
  for (int m = 0; m < vyr::VyrModuleCount; ++m)
    std::printf("module %-16s started %d time(s)\n", vyr::ModuleName(static_cast<vyr::TVyrModule>(m)),
                vyr::ModuleStartCount(static_cast<vyr::TVyrModule>(m)));
}

void ShowFoundation() {
  std::printf("\nMonths and week days by language\n");
  for (int lg = vyr::lgUnknown; lg <= vyr::lgSpanish; ++lg) {
    std::printf("  %-8s %-3s ", ForTerminal(vyr::LanguageID[vyr::lgEnglish][lg]).c_str(),
                vyr::ISO639_3Char[lg].c_str());
    for (const std::string& month : vyr::MonthShort[lg]) std::printf(" %s", ForTerminal(month).c_str());
    std::printf("  |");
    for (const std::string& day : vyr::WeekDayShort[lg]) std::printf(" %s", ForTerminal(day).c_str());
    std::printf("\n");
  }
  std::printf("  the German word for 12 is %s; the ninth French month is %s\n",
              ForTerminal(vyr::NumWords[vyr::lgGerman][12]).c_str(),
              ForTerminal(vyr::MonthLong[vyr::lgFrench][9]).c_str());

  std::printf("\nConstants (80-bit)\n");
  std::printf("  e        = %.19Lg\n  ln 10    = %.19Lg\n  sqrt 2pi = %.19Lg\n", vyr::uc_e, vyr::uc_ln10,
              vyr::uc_sqrt2pi);
  std::printf("  MaxDouble limit %.3Lg, smallest Extended %.5Lg\n", vyr::uc_MaxDouble, vyr::uc_MinExtended);

  std::printf("\nln(n!)\n");
  for (int n : {2, 10, 100, 1000}) std::printf("  n = %4d  %.15g\n", n, vyr::uc_LnFactorial[n]);
  std::printf("\n&#233; is written %s\n", vyr::HTMLLat1Entities[233].c_str());
}

}  // namespace

int main() {
  std::printf("vyrkestrum showcase\n");
  ShowModules();
  ShowFoundation();
  return 0;
}
