// The gallery of the drawing helpers (docs/gallery.png): all 52 marks (screen forms, enlarged
// four times), the six frame styles and the seven key-colour palettes in one picture. Shared by
// vyr_gallery and the showcase so both draw the same picture.
#pragma once
#include <string>

// Draws the gallery and saves it as a PNG to FileName (a native or library path).
void DrawGalleryPng(const std::string& FileName);
