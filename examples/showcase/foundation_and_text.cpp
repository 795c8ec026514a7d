// The foundation's tables, numbers and strings, the matcher, colours with a palette file, and
// streams with the tag reader.
#include <vyrkestrum/VYR_streams.h>
#include <vyrkestrum/VYR_stringl.h>
#include <vyrkestrum/VYR_univconst.h>
#include <vyrkestrum/VYR_vyrbase.h>
#include <vyrkestrum/VYR_vyrcolors.h>

#include <cstdio>

#include "showcase.h"

using namespace vyr;

void ShowFoundation() {
  Heading("Foundation: modules, language tables, constants");
  // The loop runs over the module numbers 0 to VyrModuleCount - 1, cast to TVyrModule for each
  // lookup.
  for (int m = 0; m < VyrModuleCount; ++m)
    std::printf("  module %-16s started %d time(s)\n", ModuleName(static_cast<TVyrModule>(m)),
                ModuleStartCount(static_cast<TVyrModule>(m)));
  // Both words come from the Windows-1252 tables and go through ForTerminal before printing.
  std::printf("  the ninth French month is %s; German for 12 is %s\n",
              ForTerminal(MonthLong[lgFrench][9]).c_str(), ForTerminal(NumWords[lgGerman][12]).c_str());
  // uc_e is printed with %Lg, the conversion printf needs for a long double.
  std::printf("  e = %.19Lg, ln(100!) = %.15g\n", uc_e, uc_LnFactorial[100]);
}

void ShowNumbersAndStrings() {
  Heading("Numbers and strings");
  // Each result is printed in brackets so that padding added to reach a width shows up.
  std::printf("  strff(3.14159, 8, 3)        [%s]\n", strff(3.14159, 8, 3).c_str());
  std::printf("  SigDigStr(123456789, 8, 3)  [%s]\n", SigDigStr(123456789, 8, 3).c_str());
  std::printf("  AutoFormatData(1.5, 3, ,)   [%s]\n", AutoFormatData(1.5, 3, true).c_str());
  std::printf("  TimeString(3725.5, 0)       [%s]\n", TimeString(3725.5, 0).c_str());
  std::printf("  IntToStrGrouped(-1234567)   [%s]\n", IntToStrGrouped(-1234567, ',').c_str());
  std::printf("  second \"bc\" in \"abcabc\" at %d\n", NumberedPos("bc", "abcabc", 1, 2, false));
  std::printf("  ReplaceStringInString       [%s]\n", ReplaceStringInString("Hello", "L", "x", true).c_str());
  std::printf("  CapitalizeString            [%s]\n", CapitalizeString("3d-model").c_str());
}

void ShowMatcher() {
  Heading("The matcher (TGrep)");
  TGrep grep(nullptr);
  // The pattern wants digits, a point and possibly more digits, so the first text matches at
  // 273.15 and the second has no match.
  grep.SetRegExp("[0-9]+\\.[0-9]*");
  for (const char* text : {"T = 273.15 K", "no number here"}) {
    Integer pos = 0;
    if (grep.MatchString(text, pos))
      std::printf("  \"%s\": match at %d..%d\n", text, grep.MatchPos(), grep.MatchEnd());
    else
      std::printf("  \"%s\": no match\n", text);
  }
  try {
    // A pattern that cannot be compiled is reported by throwing EVYRStringlError, caught here so
    // the tour goes on.
    grep.SetRegExp("*abc");  // a repetition with nothing to repeat
  } catch (const EVYRStringlError& e) {
    std::printf("  a faulty pattern is refused: %s\n", e.Message().c_str());
  }
}

void ShowColours(ShowcaseOutput& Out) {
  Heading("Colours and a palette");
  double h, s, l;
  // Colours keep red in the lowest byte, so 0x0000FF is the red that the next line names;
  // HSLtoColor then keeps hue and saturation and sets lightness to 0.8.
  ColorToHSL(0x0000FF, h, s, l);
  std::printf("  red in HSL: %.0f %.2f %.2f; lighter: %s\n", h, s, l, ColorToHexStr(HSLtoColor(h, s, 0.8)).c_str());
  std::printf("  $00FFFF00 is %s\n", ObtainColorName(0xFFFF00, true).c_str());
  TColorArray pal(nullptr);
  pal.SetSize(256);
  pal.FillByInterpolation(0, ColorArray_Geo1);
  double dist = 0;
  // The index of the nearest entry is returned and its distance comes back through dist.
  const Integer ix = pal.ColorToIndex(0x00C0C0, dist);
  std::printf("  256 Geo1 colours; nearest to $00C0C0 is entry %d (distance %.3f)\n", ix, dist);
  const std::string file = Out.Path("geo1.pal");
  // Entries 1 to Size() are stored; only when storing succeeds is the file noted and read back for
  // comparison.
  if (pal.StoreOnFile(1, pal.Size(), file)) {
    Out.Wrote("geo1.pal");
    TColorArray back(nullptr);
    back.LoadFromFile(file, true);
    std::printf("  stored and loaded back: %s\n", back.IsEqual(&pal) ? "equal" : "DIFFERENT");
  }
}

void ShowStreams(ShowcaseOutput& Out) {
  Heading("Streams and the tag reader");
  const std::string file = Out.Wrote("run.dat");
  {
    TMixedFStream out(file, fmCreate);
    out.WriteLn("points 3");
    out.WriteLn("<scale unit=\"mV\" gain = 2.5/>");
    for (double v : {1.5, -2.0, 3.25}) out.WriteDouble(v);
  }
  TMixedFStream in(file, fmOpenRead);
  // Position 7 skips "points " (six letters and a space), so ReadDecimal reads the 3.
  in.SetPosition(7);
  const Integer n = in.ReadDecimal();
  std::string attributes, contents;
  // The attributes come back as one string; the gain is then looked up in it as GAIN.
  ReadNextTagInStream(in, {"scale"}, attributes, contents);
  std::printf("  %d points, tag <scale> with gain %s\n", n, ScanForXMLAttrib(attributes, "GAIN").c_str());
  // Moving to the line break after the tag brings the reads below to the doubles written after
  // that line.
  FindInStream(in, '\n');
  Boolean error = false;
  std::printf("  binary records:");
  // The count n read from the file, 3, is the number of doubles written above.
  for (Integer i = 0; i < n; ++i) std::printf(" %g", in.ReadDouble(error));
  TStringStream text("  -12.5e3;7");
  // The number is scanned first and the decimal after the semicolon second, from the same stream.
  const double x = ScanStreamFPNum(text, true, 1);
  std::printf("\n  scanned from text: %g and %d\n", x, ScanStreamDecimal(text));
}
