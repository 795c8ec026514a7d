// Prints the pixels of every shape mark (0..51) and of the five drawn frame styles as text, so
// that the POSIX raster and GDI (the Windows build, run under Wine) can be compared byte for
// byte: scripts/check-gdi-crosscheck.sh diffs the two dumps.
#include <vyrkestrum/VYR_vyrbase.h>

#include <cstdio>
#include <string>

namespace {

void Dump(const char* Title, int Number, const vyr::TBitmap& B, const vyr::TColor* Palette, int Colours) {
  std::printf("%s %d\n", Title, Number);
  for (vyr::Integer y = 0; y < B.Height(); ++y) {
    std::string row;
    for (vyr::Integer x = 0; x < B.Width(); ++x) {
      const vyr::TColor c = B.Pixel(x, y);
      char ch = '?';
      for (int i = 0; i < Colours; ++i)
        if (Palette[i] == c) ch = i == 0 ? '.' : char('0' + i);
      row += ch;
    }
    std::printf("%s\n", row.c_str());
  }
}

}  // namespace

int main() {
  using namespace vyr;
  const TColor marks[2] = {clWhite, clBlack};
  for (int mark = 0; mark < 52; ++mark) {
    auto bitmap = CreateMarkAsBitmap(Byte(mark), clBlack, clWhite, 4);
    Dump("mark", mark, *bitmap, marks, 2);
  }
  const TColor frames[6] = {clWhite, 0xF0F0F0, 0xA0A0A0, 0x606060, 0x202020, 0x0000FF};
  for (int style = fsSimple; style <= fsEngraved; ++style) {
    TBitmap bitmap;
    bitmap.SetSize(12, 10);
    DrawFrame(bitmap.Canvas(), TFrameStyle(style), 1, 1, 10, 8, frames[1], frames[2], frames[3], frames[4], frames[5]);
    Dump("frame", style, bitmap, frames, 6);
  }
  return 0;
}
