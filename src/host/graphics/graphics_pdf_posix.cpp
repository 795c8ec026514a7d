// The printer's vector pages. A Cairo device draws each primitive as the shape the raster fills:
// user units are device pixels and pixel (x, y) is the square [x, x + 1) x [y, y + 1), so a shape
// covers the pixels the rasteriser sets (up to antialiasing where the rasteriser steps along a
// slope). Text is shown as glyphs of the font file the raster uses, at the raster's advances,
// with the characters attached, so the PDF embeds the font and its text can be searched.
// A figure (a data-point mark, drawn thousands of times) is recorded once per distinct content
// and placed as one shared form object wherever it recurs.
#include "host/graphics/graphics_pdf_posix.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "host/encoding/system_text.h"
#include "host/graphics/graphics_text_posix.h"

namespace vyr::detail {
namespace {

// Recordings of figures by key, shared by the documents of the process and never released:
// Cairo 1.16 loses the copy it makes of a recording painted on a PDF page (1.8 KB) when the
// recording is released. At most MaxFigures are kept; a figure beyond them is drawn where it is
// placed.
class FigureStore {
 public:
  static constexpr size_t MaxFigures = 4096;
  // Takes Recording: gives the recording kept for Key (Recording, when it is the first), or
  // nullptr when the store is full.
  cairo_surface_t* Keep(std::string Key, cairo_surface_t* Recording) {
    const std::lock_guard<std::mutex> lock(FLock);
    auto it = FKept.find(Key);
    if (it == FKept.end() && FKept.size() < MaxFigures) it = FKept.emplace(std::move(Key), cairo_surface_reference(Recording)).first;
    cairo_surface_destroy(Recording);  // never painted: released whole
    return it == FKept.end() ? nullptr : it->second;
  }

 private:
  std::mutex FLock;
  std::unordered_map<std::string, cairo_surface_t*> FKept;
};

FigureStore& Figures() {
  static FigureStore* const store = new FigureStore;  // kept past the end of the process's statics
  return *store;
}

class CairoDevice final : public CanvasDevice {
 public:
  // Draws with Cr on a page of W x H pixels.
  CairoDevice(cairo_t* Cr, Integer W, Integer H) : FCr(Cr), FW(W), FH(H) {}
  ~CairoDevice() override {
    if (FFigure.Surface) {  // a page that raised inside a figure
      cairo_destroy(FCr);
      cairo_surface_destroy(FFigure.Surface);
    }
    for (auto& [key, face] : FFaces) cairo_font_face_destroy(face);
  }

  void Line(Integer X0, Integer Y0, Integer X1, Integer Y1, const TPen& Pen) override {
    if (FFigure.Surface) {
      Note('L', {X0 - FFigure.X, Y0 - FFigure.Y, X1 - FFigure.X, Y1 - FFigure.Y}, &Pen);
      Again([=, pen = CopyOf(Pen)](CanvasDevice& D) { D.Line(X0, Y0, X1, Y1, *pen); });
    }
    if (Pen.Style() == psClear) return;
    const Segment s{X0, Y0, X1, Y1};
    Stroke(&s, 1, Pen);
  }

  void Rectangle(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    if (FFigure.Surface) {
      Note('R', {L - FFigure.X, T - FFigure.Y, R - FFigure.X, B - FFigure.Y}, &Pen, &Brush);
      Again([=, pen = CopyOf(Pen), brush = CopyOf(Brush)](CanvasDevice& D) { D.Rectangle(L, T, R, B, *pen, *brush); });
    }
    if (R < L) std::swap(L, R);
    if (B < T) std::swap(T, B);
    if (Pen.Style() == psClear) {  // the fill alone is a pixel smaller, as in GDI
      if (Brush.Style() != bsClear) Fill(L, T, Int64(R) - 1, Int64(B) - 1, Brush.Color());
      return;
    }
    if (Int64(R) - L < 1 || Int64(B) - T < 1) return;
    if (Brush.Style() != bsClear) Fill(Int64(L) + 1, Int64(T) + 1, Int64(R) - 1, Int64(B) - 1, Brush.Color());
    // The four sides as the raster strokes them, each without its end point.
    const Segment sides[4] = {{L, T, R - 1, T}, {R - 1, T, R - 1, B - 1}, {R - 1, B - 1, L, B - 1}, {L, B - 1, L, T}};
    Stroke(sides, 4, Pen);
  }

  void Ellipse(Integer L0, Integer T0, Integer R0, Integer B0, const TPen& Pen, const TBrush& Brush) override {
    if (FFigure.Surface) {
      Note('E', {L0 - FFigure.X, T0 - FFigure.Y, R0 - FFigure.X, B0 - FFigure.Y}, &Pen, &Brush);
      Again([=, pen = CopyOf(Pen), brush = CopyOf(Brush)](CanvasDevice& D) { D.Ellipse(L0, T0, R0, B0, *pen, *brush); });
    }
    double L = L0, T = T0, R = R0, B = B0;
    if (R < L) std::swap(L, R);
    if (B < T) std::swap(T, B);
    const bool outline = Pen.Style() != psClear;
    if (!outline) --R, --B;
    if (R - L < 1 || B - T < 1) return;
    if (!InReach(L, T, R, B)) return Clipped();
    // The raster sets the pixels whose centres lie in the ellipse inscribed in the box; its
    // outline is the one-pixel ring of those touching the outside, whatever the pen's width.
    const double cx = (L + R) / 2, cy = (T + B) / 2, a = (R - L) / 2, b = (B - T) / 2;
    if (Brush.Style() != bsClear || (outline && (a <= 1 || b <= 1))) {
      EllipsePath(cx, cy, a, b);
      SetColor(outline && (a <= 1 || b <= 1) ? Pen.Color() : Brush.Color());
      cairo_fill(FCr);
    }
    if (outline && a > 1 && b > 1) {
      EllipsePath(cx, cy, a - 0.5, b - 0.5);
      SetColor(Pen.Color());
      cairo_set_line_width(FCr, 1);
      cairo_stroke(FCr);
    }
  }

  void Polygon(const std::vector<TPoint>& Points, const TPen& Pen, const TBrush& Brush) override {
    if (FFigure.Surface) {
      Note('G', {Int64(Points.size())}, &Pen, &Brush);
      for (const TPoint& p : Points) Note('p', {p.X - FFigure.X, p.Y - FFigure.Y});
      Again([=, pen = CopyOf(Pen), brush = CopyOf(Brush)](CanvasDevice& D) { D.Polygon(Points, *pen, *brush); });
    }
    const bool reach = std::all_of(Points.begin(), Points.end(), [&](const TPoint& P) { return InReach(P.X, P.Y, P.X, P.Y); });
    if (Brush.Style() != bsClear && reach) {  // even-odd over the points' pixels, as the raster fills
      cairo_new_path(FCr);
      for (const TPoint& p : Points) cairo_line_to(FCr, p.X + 0.5, p.Y + 0.5);
      cairo_close_path(FCr);
      cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_EVEN_ODD);
      SetColor(Brush.Color());
      cairo_fill(FCr);
    }
    if (!reach) Clipped();
    if (Pen.Style() == psClear) return;
    std::vector<Segment> edges;
    for (size_t i = 0; i < Points.size(); ++i) {
      const TPoint& p = Points[i];
      const TPoint& q = Points[(i + 1) % Points.size()];
      edges.push_back({p.X, p.Y, q.X, q.Y});
    }
    Stroke(edges.data(), edges.size(), Pen);
  }

  void TextOut(Integer X, Integer Y, const std::string& Text, const TFont& Font, const TBrush& Brush) override {
    if (FFigure.Surface) {
      Note('T', {X - FFigure.X, Y - FFigure.Y, Font.Height(), Font.Color(), Font.Style().Contains(fsBold), Font.Style().Contains(fsItalic),
                 Font.Style().Contains(fsUnderline), Font.Style().Contains(fsStrikeOut)},
           nullptr, &Brush);
      NoteText(Font.Name());
      NoteText(Text);
      Again([=, font = CopyOf(Font), brush = CopyOf(Brush)](CanvasDevice& D) { D.TextOut(X, Y, Text, *font, *brush); });
    }
    FtGlyphRun run;
    if (!FtLayoutText(Text, Font, run)) return;
    if (Brush.Style() != bsClear) {
      const TPoint ext = FtTextExtent(Text, Font);
      Fill(X, Y, Int64(X) + ext.X, Int64(Y) + ext.Y, Brush.Color());
    }
    const double baseline = double(Y) + run.Ascent;
    if (!InReach(X, Y, double(X) + run.Width, baseline)) Clipped();
    else if (!run.Glyphs.empty()) {
      std::vector<cairo_glyph_t> glyphs;
      std::vector<cairo_text_cluster_t> clusters;
      std::string utf8;
      for (const auto& g : run.Glyphs) {
        const std::string ch = AnsiToUtf8(std::string(1, static_cast<char>(g.Char)));
        utf8 += ch;
        glyphs.push_back({g.Id, double(X) + g.X, baseline});
        clusters.push_back({static_cast<int>(ch.size()), 1});
      }
      cairo_set_font_face(FCr, FontFace(run.File, run.Index));
      cairo_set_font_size(FCr, run.Em);
      SetColor(Font.Color());
      cairo_show_text_glyphs(FCr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                             clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t(0));
    }
    // Underline one pixel below the baseline, strike-out at a third of the ascent, as drawn on the raster.
    const Int64 y = Int64(Y) + run.Ascent;
    if (Font.Style().Contains(fsUnderline)) Fill(X, y + 1, Int64(X) + run.Width, y + 2, Font.Color());
    if (Font.Style().Contains(fsStrikeOut)) Fill(X, y - run.Ascent / 3, Int64(X) + run.Width, y - run.Ascent / 3 + 1, Font.Color());
  }

  TPoint TextExtent(const std::string& Text, const TFont& Font) override { return FtTextExtent(Text, Font); }
  Byte TextPitchAndFamily(const TFont& Font) override { return FtPitchAndFamily(Font); }
  TColor GetPixel(Integer, Integer) override { return clInvalidPixel; }  // a vector page has no pixels to read
  void SetPixel(Integer X, Integer Y, TColor Color) override {
    if (FFigure.Surface) {
      Note('P', {X - FFigure.X, Y - FFigure.Y, Color});
      Again([=](CanvasDevice& D) { D.SetPixel(X, Y, Color); });
    }
    Fill(X, Y, Int64(X) + 1, Int64(Y) + 1, Color);
  }

  void Draw(Integer X, Integer Y, const BitmapImage& Source) override {
    if (FFigure.Surface) {
      FFigure.Kept = false;  // the pixels are not part of the key
      Again([=, source = &Source](CanvasDevice& D) { D.Draw(X, Y, *source); });  // drawn again before the figure ends
    }
    const Integer w = Source.Width(), h = Source.Height();
    if (w == 0 || h == 0 || !InReach(X, Y, double(X) + w, double(Y) + h)) return;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (Integer y = 0; y < h && data; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (Integer x = 0; x < w; ++x) {
        const TColor c = Source.Pixel(x, y);
        row[x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
      }
    }
    cairo_surface_mark_dirty(img);
    cairo_set_source_surface(FCr, img, X, Y);
    cairo_pattern_set_filter(cairo_get_source(FCr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(FCr, X, Y, w, h);
    cairo_fill(FCr);
    cairo_surface_destroy(img);
  }

  // A figure is drawn into a recording surface whose origin is the figure's place; its key is its
  // calls relative to that place. The first recording of a key is kept (Figures()) and placed
  // wherever a figure with that key ends, so the PDF holds it once as a form object. A figure the
  // page's edge or the coordinate range cut, or one holding a bitmap, is not the same wherever
  // it is placed: its recording is dropped and its calls are drawn again on the page.
  void BeginFigure(Integer X, Integer Y) override {
    if (FFigure.Surface) {
      ++FFigure.Depth;
      return;
    }
    FFigure = {};
    FFigure.X = X, FFigure.Y = Y;
    FFigure.Surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    FFigure.Page = FCr;
    FCr = cairo_create(FFigure.Surface);
    cairo_translate(FCr, -double(X), -double(Y));
  }
  void EndFigure() override {
    if (!FFigure.Surface) return;
    if (FFigure.Depth > 0) {
      --FFigure.Depth;
      return;
    }
    cairo_destroy(FCr);
    FCr = FFigure.Page;
    Figure figure = std::move(FFigure);
    FFigure = {};
    cairo_surface_t* recording = figure.Kept ? Figures().Keep(std::move(figure.Key), figure.Surface) : nullptr;
    if (!figure.Kept) cairo_surface_destroy(figure.Surface);
    if (!recording) {
      for (const auto& call : figure.Calls) call(*this);
      return;
    }
    cairo_save(FCr);
    cairo_set_source_surface(FCr, recording, double(figure.X), double(figure.Y));
    cairo_paint(FCr);
    cairo_restore(FCr);
  }

 private:
  struct Segment {
    Integer X0, Y0, X1, Y1;
  };

  // Cairo computes in 24.8 fixed point: shapes, text and images (but not lines and rectangles,
  // which are clipped to the page first) are drawn only when their coordinates stay well inside
  // its range.
  static bool InReach(double L, double T, double R, double B) {
    constexpr double kReach = 1 << 22;
    return std::fabs(L) < kReach && std::fabs(T) < kReach && std::fabs(R) < kReach && std::fabs(B) < kReach;
  }

  // Adds a call to the key of the figure being recorded.
  void Note(char Op, std::initializer_list<Int64> Values, const TPen* Pen = nullptr, const TBrush* Brush = nullptr) {
    if (!FFigure.Surface) return;
    std::string& key = FFigure.Key;
    key += Op;
    const auto add = [&key](Int64 V) { key.append(reinterpret_cast<const char*>(&V), sizeof V); };
    for (Int64 v : Values) add(v);
    if (Pen) add(Pen->Color()), add(Pen->Width()), add(Pen->Style());
    if (Brush) add(Brush->Color()), add(Brush->Style());
  }
  void NoteText(std::string_view Text) {
    if (!FFigure.Surface) return;
    Note('s', {Int64(Text.size())});
    FFigure.Key.append(Text);
  }
  // The page's edge or the coordinate range cut what was drawn: the figure is not kept.
  void Clipped() { FFigure.Kept = false; }
  // Keeps a call of the figure being drawn, to draw it on the page should the figure not be kept.
  void Again(std::function<void(CanvasDevice&)> Call) { FFigure.Calls.push_back(std::move(Call)); }

  void SetColor(TColor Color) {
    const TColor c = ColorToRGB(Color);
    cairo_set_source_rgb(FCr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
  }

  // Fills the pixels [L, R) x [T, B), clipped to the page.
  void Fill(Int64 L, Int64 T, Int64 R, Int64 B, TColor Color) {
    if (L < -1 || T < -1 || R > FW + 1 || B > FH + 1) Clipped();
    L = std::max<Int64>(L, -1), T = std::max<Int64>(T, -1), R = std::min<Int64>(R, FW + 1), B = std::min<Int64>(B, FH + 1);
    if (R <= L || B <= T) return;
    cairo_rectangle(FCr, double(L), double(T), double(R - L), double(B - T));
    SetColor(Color);
    cairo_fill(FCr);
  }

  void EllipsePath(double Cx, double Cy, double A, double B) {
    cairo_new_path(FCr);
    cairo_save(FCr);
    cairo_translate(FCr, Cx, Cy);
    cairo_scale(FCr, A, B);
    cairo_arc(FCr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(FCr);
  }

  // Fills the pixels the raster sets for lines from each segment's start up to, not including,
  // its end. The raster puts a square pen of width w at each step along the longer axis, its
  // top-left corner -(w - 1) / 2 from the step's pixel; a run of steps is then the parallelogram
  // w thick across that axis from half the pen before the first step to half after the last, so
  // a one-step line is a w x w square and a slanted line as heavy as its pixels. Dashes are runs
  // of steps as the raster counts them; only the steps near the page are drawn, as on the raster.
  // A dashed one-pixel line along an axis is one dashed stroke: its runs are then rectangles
  // a pixel thick from the first step's edge to the last's, which a dash pattern draws exactly.
  void Stroke(const Segment* Segs, size_t Count, const TPen& Pen) {
    const Integer w = std::max(Pen.Width(), 1);
    const double half = w / 2.0, o = -((w - 1) / 2) + half;
    const std::vector<int>& dashes = DashPattern(Pen.Style());
    int period = 0;
    for (int d : dashes) period += d;
    struct DashedLine {
      double X0, Y0, X1, Y1;
      Int64 Phase;
    };
    std::vector<DashedLine> dashed;
    cairo_new_path(FCr);
    for (size_t i = 0; i < Count; ++i) {
      const Segment& s = Segs[i];
      const Int64 dx = Int64(s.X1) - s.X0, dy = Int64(s.Y1) - s.Y0;
      const Int64 steps = std::max(std::llabs(dx), std::llabs(dy));
      if (steps == 0) continue;
      const bool xMajor = std::llabs(dx) >= std::llabs(dy);
      const double ux = double(dx) / steps, uy = double(dy) / steps;
      // Steps whose major coordinate lies within the page widened by the pen.
      const Int64 major0 = xMajor ? s.X0 : s.Y0, dir = (xMajor ? dx : dy) > 0 ? 1 : -1, extent = xMajor ? FW : FH;
      const Int64 first = std::max<Int64>(0, dir > 0 ? -w - major0 : major0 - (extent + w - 1));
      const Int64 last = std::min<Int64>(steps, dir > 0 ? extent + w - major0 : major0 + w + 1);
      if (first > 0 || last < steps) Clipped();
      auto run = [&](Int64 From, Int64 To) {  // steps [From, To)
        if (To <= From) return;
        const double t0 = From - half, t1 = To - 1 + half;
        const double mx = xMajor ? 0 : half, my = xMajor ? half : 0;
        const double ax = s.X0 + o + ux * t0, ay = s.Y0 + o + uy * t0, bx = s.X0 + o + ux * t1, by = s.Y0 + o + uy * t1;
        // All parallelograms turn the same way, so that the nonzero fill is their union.
        const bool turn = (bx - ax) * (2 * my) - (by - ay) * (2 * mx) > 0;
        const double k = turn ? 1 : -1;
        cairo_move_to(FCr, ax - k * mx, ay - k * my);
        cairo_line_to(FCr, bx - k * mx, by - k * my);
        cairo_line_to(FCr, bx + k * mx, by + k * my);
        cairo_line_to(FCr, ax + k * mx, ay + k * my);
        cairo_close_path(FCr);
      };
      if (dashes.empty()) {
        run(first, last);
        continue;
      }
      const bool oneStroke = w == 1 && (dx == 0 || dy == 0);
      Int64 from = last, to = first;  // the steps from the first dash's start to the last's end
      for (Int64 at = first - first % period; at < last; at += period) {
        Int64 pos = at;
        for (size_t d = 0; d < dashes.size(); pos += dashes[d], ++d) {
          if (d % 2 != 0) continue;
          const Int64 a = std::max(pos, first), b = std::min<Int64>(pos + dashes[d], last);
          if (!oneStroke) run(a, b);
          else if (a < b) from = std::min(from, a), to = std::max(to, b);
        }
      }
      // The stroke ends where its last dash does: a pattern starting again at the very end
      // would leave a dash of no length, which some renderers still ink.
      if (oneStroke && from < to)
        dashed.push_back({s.X0 + o + ux * (from - half), s.Y0 + o + uy * (from - half), s.X0 + o + ux * (to - half),
                          s.Y0 + o + uy * (to - half), from % period});
    }
    cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
    SetColor(Pen.Color());
    cairo_fill(FCr);
    if (dashed.empty()) return;
    const std::vector<double> pattern(dashes.begin(), dashes.end());
    cairo_set_line_width(FCr, 1);
    cairo_set_line_cap(FCr, CAIRO_LINE_CAP_BUTT);
    for (const DashedLine& line : dashed) {
      cairo_set_dash(FCr, pattern.data(), static_cast<int>(pattern.size()), double(line.Phase));
      cairo_move_to(FCr, line.X0, line.Y0);
      cairo_line_to(FCr, line.X1, line.Y1);
      cairo_stroke(FCr);
    }
    cairo_set_dash(FCr, nullptr, 0, 0);
  }

  // Cairo's face for a font file, made once per device.
  cairo_font_face_t* FontFace(const std::string& File, int Index) {
    auto key = std::make_pair(File, Index);
    auto it = FFaces.find(key);
    if (it != FFaces.end()) return it->second;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FILE, reinterpret_cast<const FcChar8*>(File.c_str()));
    FcPatternAddInteger(pat, FC_INDEX, Index);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pat);
    FcPatternDestroy(pat);
    return FFaces.emplace(std::move(key), face).first->second;
  }

  cairo_t* FCr;
  Integer FW, FH;
  std::map<std::pair<std::string, int>, cairo_font_face_t*> FFaces;
  struct Figure {
    cairo_surface_t* Surface = nullptr;  // recording the figure, while it is drawn
    cairo_t* Page = nullptr;             // the page's context, FCr before and after
    Int64 X = 0, Y = 0;                  // the figure's origin (0 outside a figure)
    int Depth = 0;                       // figures begun inside it
    bool Kept = true;                    // nothing cut, no bitmap: the same wherever it is placed
    std::string Key;
    std::vector<std::function<void(CanvasDevice&)>> Calls;  // to draw it on the page instead
  } FFigure;
};

cairo_status_t AppendBytes(void* Closure, const unsigned char* Data, unsigned int Length) {
  auto* out = static_cast<std::vector<Byte>*>(Closure);
  out->insert(out->end(), Data, Data + Length);
  return CAIRO_STATUS_SUCCESS;
}

// qpdf's C interface, loaded when a document is first written. Linking qpdf's C++ library would
// bind its references to standard-library type information to the copies this library exports,
// and qpdf, which is never unloaded, would then keep this library loaded after its last dlclose.
struct Qpdf {
  decltype(&qpdf_init) Init;
  decltype(&qpdf_cleanup) Cleanup;
  decltype(&qpdf_silence_errors) SilenceErrors;
  decltype(&qpdf_set_suppress_warnings) SuppressWarnings;
  decltype(&qpdf_read_memory) ReadMemory;
  decltype(&qpdf_init_write_memory) InitWriteMemory;
  decltype(&qpdf_set_object_stream_mode) SetObjectStreamMode;
  decltype(&qpdf_set_deterministic_ID) SetDeterministicId;
  decltype(&qpdf_write) Write;
  decltype(&qpdf_get_buffer_length) BufferLength;
  decltype(&qpdf_get_buffer) Buffer;
  decltype(&qpdf_get_error) Error;
  decltype(&qpdf_get_error_full_text) ErrorText;
};

// The loaded interface; nullptr where qpdf (Debian package libqpdf29) is not installed.
const Qpdf* LoadQpdf() {
  static const Qpdf* const loaded = []() -> const Qpdf* {
    void* lib = dlopen("libqpdf.so.29", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static Qpdf q;
    bool found = true;
    const auto get = [&](auto& Fn, const char* Name) {
      Fn = reinterpret_cast<std::remove_reference_t<decltype(Fn)>>(dlsym(lib, Name));
      found = found && Fn;
    };
    get(q.Init, "qpdf_init"), get(q.Cleanup, "qpdf_cleanup"), get(q.SilenceErrors, "qpdf_silence_errors");
    get(q.SuppressWarnings, "qpdf_set_suppress_warnings"), get(q.ReadMemory, "qpdf_read_memory");
    get(q.InitWriteMemory, "qpdf_init_write_memory"), get(q.SetObjectStreamMode, "qpdf_set_object_stream_mode");
    get(q.SetDeterministicId, "qpdf_set_deterministic_ID"), get(q.Write, "qpdf_write");
    get(q.BufferLength, "qpdf_get_buffer_length"), get(q.Buffer, "qpdf_get_buffer");
    get(q.Error, "qpdf_get_error"), get(q.ErrorText, "qpdf_get_error_full_text");
    return found ? &q : nullptr;
  }();
  return loaded;
}

// Cairo writes every object of a page on its own, uncompressed but for the content streams (a
// few hundred bytes a page), and names a form object in a page's resources once per use. qpdf
// reads that and writes it again with the small objects packed into compressed object streams
// and each resource named once. Without qpdf the document stays as Cairo wrote it.
std::vector<Byte> Compact(std::vector<Byte> Pdf) {
  const Qpdf* q = LoadQpdf();
  if (!q) return Pdf;
  qpdf_data data = q->Init();
  const std::unique_ptr<qpdf_data, void (*)(qpdf_data*)> release(&data, q->Cleanup);
  q->SilenceErrors(data);
  q->SuppressWarnings(data, QPDF_TRUE);  // the repeated names, which qpdf reports while reading
  const auto failed = [&](QPDF_ERROR_CODE Code) {
    if ((Code & QPDF_ERRORS) == 0) return;
    const qpdf_error error = q->Error(data);
    throw EPrinter(std::string("Cannot write the document: ") + (error ? q->ErrorText(data, error) : "qpdf failed"));
  };
  failed(q->ReadMemory(data, "document", reinterpret_cast<const char*>(Pdf.data()), Pdf.size(), nullptr));
  failed(q->InitWriteMemory(data));
  q->SetObjectStreamMode(data, qpdf_o_generate);
  q->SetDeterministicId(data, QPDF_TRUE);
  failed(q->Write(data));
  const unsigned char* out = q->Buffer(data);
  return std::vector<Byte>(out, out + q->BufferLength(data));
}

}  // namespace

std::vector<Byte> RenderPdf(double WidthPt, double HeightPt, Integer Dpi, const std::string& TitleUtf8, size_t PageCount,
                            const std::function<void(size_t, CanvasDevice&)>& DrawPage) {
  std::vector<Byte> pdf;
  // Owned so that a page that raises still releases the surface.
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, WidthPt, HeightPt), cairo_surface_destroy);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, TitleUtf8.c_str());
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_scale(cr.get(), 72.0 / Dpi, 72.0 / Dpi);
  // The device outlives the document: Cairo writes the figures it keeps when the document ends.
  CairoDevice device(cr.get(), static_cast<Integer>(std::ceil(WidthPt * Dpi / 72)), static_cast<Integer>(std::ceil(HeightPt * Dpi / 72)));
  for (size_t i = 0; i < PageCount; ++i) {
    DrawPage(i, device);
    cairo_show_page(cr.get());
  }
  cairo_status_t status = cairo_status(cr.get());
  cr.reset();
  cairo_surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) throw EPrinter(std::string("Cannot render the document: ") + cairo_status_to_string(status));
  return Compact(std::move(pdf));
}

}  // namespace vyr::detail
