// Draws the gallery of the drawing helpers into one PNG (docs/gallery.png).
// Usage: vyr_gallery [output.png]   (default gallery.png)
#include <cstdio>
#include <string>

#include "gallery_drawing.h"

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "gallery.png";
  DrawGalleryPng(out);
  std::printf("%s\n", out.c_str());
  return 0;
}
