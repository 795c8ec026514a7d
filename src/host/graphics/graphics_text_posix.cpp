// Text on the POSIX raster. fontconfig picks the font file for a TFont (family, weight, slant)
// the way the desktop would, FreeType renders its glyphs in one-bit mode (as GDI draws text
// without smoothing), and the cell is ascent + descent high and the sum of the advances wide.
// The library's text is Windows-1252; characters are mapped to Unicode before lookup.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <tuple>

#include "host/encoding/ansi_codepage.h"
#include "host/encoding/system_text.h"
#include "host/graphics/graphics_device.h"
#include "host/graphics/graphics_text_posix.h"

namespace vyr::detail {
namespace {

// The undefined bytes stand for the C1 controls of their value, as the system conversion has it.
char32_t AnsiToUnicode(unsigned char c) { return AnsiCodePoint(c) != 0 ? AnsiCodePoint(c) : c; }

struct Face {
  FT_Face face = nullptr;
  std::string file;
  int index = 0;
  Integer em = 0, ascent = 0, descent = 0;
  Byte pitchAndFamily = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

// The faces opened so far, the most recently used first. A face at one size holds a few hundred
// kilobytes, and the fonts come from files the application reads (text labels name any font at
// any size), so the cache keeps at most kMaxFaces and closes the least recently used beyond.
class FontCache {
 public:
  static constexpr size_t kMaxFaces = 64;

  ~FontCache() {
    FIndex.clear();
    FFaces.clear();
    if (FLib) FT_Done_FreeType(FLib);
  }

  // The face for Font, or nullptr when no font at all can be found. Valid until the next call.
  Face* Get(const TFont& Font) {
    Key key{Font.Name(), Font.Style().Contains(fsBold), Font.Style().Contains(fsItalic), Font.Height()};
    auto it = FIndex.find(key);
    if (it != FIndex.end()) {
      FFaces.splice(FFaces.begin(), FFaces, it->second);
      return it->second->second.get();
    }
    if (FFaces.size() >= kMaxFaces) {
      FIndex.erase(FFaces.back().first);
      FFaces.pop_back();
    }
    FFaces.emplace_front(key, Open(Font));
    FIndex.emplace(std::move(key), FFaces.begin());
    return FFaces.front().second.get();
  }

  size_t Count() const { return FFaces.size(); }

 private:
  std::unique_ptr<Face> Open(const TFont& Font) {
    if (!FLib && FT_Init_FreeType(&FLib) != 0) return nullptr;
    FcPattern* pat = FcPatternCreate();
    const std::string family = ToSystemText(Font.Name());
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, Font.Style().Contains(fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, Font.Style().Contains(fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    FcChar8* format = nullptr;
    auto face = std::make_unique<Face>();
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      if (FT_New_Face(FLib, reinterpret_cast<const char*>(file), index, &face->face) != 0) face->face = nullptr;
      face->file = reinterpret_cast<const char*>(file);
      face->index = index;
    }
    const bool trueType = FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                          std::string(reinterpret_cast<const char*>(format)) == "TrueType";
    FcPatternDestroy(match);
    if (!face->face) return nullptr;
    FT_Face f = face->face;
    // A negative height is the em size, a positive one the whole cell.
    Int64 em = Font.Height() < 0 ? -Int64(Font.Height()) : Font.Height();
    if (Font.Height() > 0 && FT_IS_SCALABLE(f) && f->ascender - f->descender > 0)
      em = std::llround(double(Font.Height()) * f->units_per_EM / (f->ascender - f->descender));
    if (em <= 0) em = 12;
    if (em > 2000) em = 2000;
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(em));
    face->em = static_cast<Integer>(em);
    face->ascent = static_cast<Integer>((f->size->metrics.ascender + 63) / 64);
    face->descent = static_cast<Integer>((-f->size->metrics.descender + 63) / 64);
    face->pitchAndFamily = (FT_IS_SCALABLE(f) ? 0x02 : 0) | (trueType ? 0x04 : 0) | (FT_IS_FIXED_WIDTH(f) ? 0 : 0x01);
    return face;
  }

  using Key = std::tuple<std::string, bool, bool, Integer>;
  FT_Library FLib = nullptr;
  std::list<std::pair<Key, std::unique_ptr<Face>>> FFaces;
  std::map<Key, std::list<std::pair<Key, std::unique_ptr<Face>>>::iterator> FIndex;
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

Integer Advance(Face& F, unsigned char c) {
  if (FT_Load_Char(F.face, AnsiToUnicode(c), FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return 0;
  return static_cast<Integer>((F.face->glyph->advance.x + 32) / 64);
}

}  // namespace

TPoint FtTextExtent(const std::string& Text, const TFont& Font) {
  Face* f = Cache().Get(Font);
  if (!f) return {0, 0};
  Integer w = 0;
  for (unsigned char c : Text) w += Advance(*f, c);
  return {w, f->ascent + f->descent};
}

void FtDrawText(Integer X, Integer Y, const std::string& Text, const TFont& Font,
                const std::function<void(Integer, Integer)>& Plot) {
  Face* f = Cache().Get(Font);
  if (!f) return;
  const Int64 baseline = Int64(Y) + f->ascent;
  Int64 penX = X;
  for (unsigned char c : Text) {
    if (FT_Load_Char(f->face, AnsiToUnicode(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    const FT_GlyphSlot g = f->face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
      const unsigned char* bits = bm.buffer + static_cast<Int64>(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) {
        const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (bits[col >> 3] & (0x80 >> (col & 7))) != 0 : bits[col] >= 128;
        const Int64 px = penX + g->bitmap_left + col, py = baseline - g->bitmap_top + row;
        if (on && px >= INT32_MIN && px <= INT32_MAX && py >= INT32_MIN && py <= INT32_MAX)
          Plot(static_cast<Integer>(px), static_cast<Integer>(py));
      }
    }
    penX += (g->advance.x + 32) / 64;
  }
  // Underline one pixel below the baseline, strike-out at a third of the ascent.
  auto rule = [&](Int64 y) {
    for (Int64 x = X; x < penX; ++x)
      if (x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX) Plot(static_cast<Integer>(x), static_cast<Integer>(y));
  };
  if (Font.Style().Contains(fsUnderline)) rule(baseline + 1);
  if (Font.Style().Contains(fsStrikeOut)) rule(baseline - f->ascent / 3);
}

bool FtLayoutText(const std::string& Text, const TFont& Font, FtGlyphRun& Run) {
  Face* f = Cache().Get(Font);
  if (!f) return false;
  Run.File = f->file;
  Run.Index = f->index;
  Run.Em = f->em;
  Run.Ascent = f->ascent;
  Run.Glyphs.clear();
  Integer x = 0;
  for (unsigned char c : Text) {
    // Loaded as FtDrawText loads it, so that the advances (hinted, rounded) agree.
    if (FT_Load_Char(f->face, AnsiToUnicode(c), FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) continue;
    Run.Glyphs.push_back({FT_Get_Char_Index(f->face, AnsiToUnicode(c)), x, c});
    x += static_cast<Integer>((f->face->glyph->advance.x + 32) / 64);
  }
  Run.Width = x;
  return true;
}

size_t FtCachedFaces() { return Cache().Count(); }

Byte FtPitchAndFamily(const TFont& Font) {
  Face* f = Cache().Get(Font);
  return f ? f->pitchAndFamily : 0;
}

std::vector<std::string> InstalledFontNames() {
  std::vector<std::string> names;
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, os);
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* fam = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &fam) == FcResultMatch) names.push_back(FromSystemText(reinterpret_cast<const char*>(fam)));
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return names;
}

}  // namespace vyr::detail
