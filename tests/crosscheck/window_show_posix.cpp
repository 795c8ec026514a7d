// Shows the window scene in a plain X11 window: the scene is drawn through
// TCanvas::AttachPixels into the memory of an XImage, which is put on the window on every
// expose. Usage: vyr_window_show <reference.bmp> <stop file>. Writes the same scene drawn on a
// memory bitmap to the reference file, prints the window's rectangle on the screen ("x y width
// height") once it is shown, and ends when the stop file exists (or after a minute).
// scripts/check-window-screenshots.sh compares a screenshot.
// The library first: Xlib defines macros (Bool, True, False) that its headers would meet.
#include "crosscheck/window_scene.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  using namespace vyr::window_check;
  if (argc != 3) {
    std::fprintf(stderr, "usage: vyr_window_show <reference.bmp> <stop file>\n");
    return 2;
  }
  vyr::TBitmap reference;
  reference.SetSize(kWidth, kHeight);
  DrawScene(reference.Canvas());
  reference.SaveToFile(argv[1]);

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cannot open the X display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  if (DefaultDepth(display, screen) != 24 || visual->red_mask != 0xFF0000 || visual->blue_mask != 0xFF) {
    std::fprintf(stderr, "the display is not 24-bit true colour\n");
    return 1;
  }
  // The pixels in the layout X's 24-bit visual takes in 32-bit units: bytes B, G, R, unused.
  std::vector<std::uint32_t> pixels(size_t(kWidth) * kHeight, 0x00FFFFFF);
  vyr::TCanvas canvas;
  canvas.AttachPixels(pixels.data(), kWidth, kHeight, kWidth * 4);
  DrawScene(canvas);
  canvas.DetachPixels();
  XImage* image = XCreateImage(display, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), kWidth, kHeight, 32, kWidth * 4);
  image->byte_order = LSBFirst;

  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // placed where asked, with no frame
  attributes.background_pixel = WhitePixel(display, screen);
  attributes.event_mask = ExposureMask;
  const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0, CopyFromParent, InputOutput,
                                      CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  XMapRaised(display, window);
  bool shown = false;
  for (int ticks = 0; ticks < 1200 && access(argv[2], F_OK) != 0;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != Expose || event.xexpose.count != 0) continue;
      XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 0, 0, kWidth, kHeight);
      XSync(display, False);
      if (!shown) {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display, window, RootWindow(display, screen), 0, 0, &x, &y, &child);
        std::printf("%d %d %d %d\n", x, y, kWidth, kHeight);
        std::fflush(stdout);
        shown = true;
      }
    }
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(display), &fds);
    timeval wait{0, 50000};
    if (select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait) == 0) ++ticks;
  }
  image->data = nullptr;  // the pixels belong to the vector
  XDestroyImage(image);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}
