// The drawing shown in a real window by vyr_window_show (scripts/check-window-screenshots.sh):
// every shape mark (0..51) in three pen colours and the five drawn frame styles, on white.
#pragma once
#include <vyrkestrum/VYR_vyrbase.h>

namespace vyr::window_check {

constexpr Integer kWidth = 320, kHeight = 200;

inline void DrawScene(TCanvas& C) {
  const TColor inks[3] = {clBlack, clRed, 0x008000};
  C.Brush().SetColor(clSilver);
  for (int mark = 0; mark < 52; ++mark) {
    C.Pen().SetColor(inks[mark % 3]);
    DrawMarkOnCanvas(C, Byte(mark), 12 + (mark % 13) * 24, 12 + (mark / 13) * 24);
  }
  for (int style = fsSimple; style <= fsEngraved; ++style) {
    const Integer left = 8 + (style - fsSimple) * 60;
    DrawFrame(C, TFrameStyle(style), left, 110, left + 50, 150, 0xF0F0F0, 0xA0A0A0, 0x606060, 0x202020, clBlue);
  }
}

}  // namespace vyr::window_check
