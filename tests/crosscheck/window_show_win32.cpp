// Shows the window scene in a real top-level window: WM_PAINT draws it on the window's device
// context through TCanvas::SetHandle. Usage: vyr_window_show <reference.bmp> <stop file>.
// Writes the same scene drawn on a memory bitmap to the reference file, prints the window's
// client rectangle on the screen ("x y width height") once it is painted, and ends when the stop
// file exists (or after a minute). scripts/check-window-screenshots.sh compares a screenshot.
#include <windows.h>

#include <cstdio>

#include "crosscheck/window_scene.h"

namespace {

const char* StopFile = "";
int Ticks = 0;

LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  switch (Message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Window, &ps);
      vyr::TCanvas canvas;
      canvas.SetHandle(dc);
      vyr::window_check::DrawScene(canvas);
      canvas.SetHandle(nullptr);
      EndPaint(Window, &ps);
      return 0;
    }
    case WM_TIMER:
      if (GetFileAttributesA(StopFile) != INVALID_FILE_ATTRIBUTES || ++Ticks > 1200) DestroyWindow(Window);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(Window, Message, W, L);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vyr::window_check;
  if (argc != 3) {
    std::fprintf(stderr, "usage: vyr_window_show <reference.bmp> <stop file>\n");
    return 2;
  }
  StopFile = argv[2];
  vyr::TBitmap reference;
  reference.SetSize(kWidth, kHeight);
  DrawScene(reference.Canvas());
  reference.SaveToFile(argv[1]);

  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "VyrWindowShow";
  if (!RegisterClassA(&wc)) return 1;
  // A frameless top-level window, so that its client area is the whole window.
  HWND window = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "vyrkestrum marks", WS_POPUP, 0, 0, kWidth, kHeight,
                                nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  GdiFlush();
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT client;
  GetClientRect(window, &client);
  std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
  std::fflush(stdout);
  SetTimer(window, 1, 50, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
