// Drawing and printing.
// * All 52 marks drawn 10,000 times on a 1000 x 1000 surface: the library's canvas on a bitmap,
//   beside Cairo drawing the same shapes (the marks' own calls, each turned into the Cairo call a
//   programmer would write: a stroked line, a filled and stroked rectangle, arc or path, a 1 x 1
//   rectangle for a pixel) without antialiasing into an image surface.
// * 100 A4 pages at 300 dpi printed to a PDF file: the printer's vector PDF beside the raster
//   pages the printer made before (each page drawn on a bitmap and put into the PDF as an image).
//   Two kinds of page: "list", 40 lines of text and the 52 marks once each (a sparse page, whose
//   raster compresses to 6 KB); "chart", a chart of four series of 250 marks on a dotted grid
//   with axis labels and 15 lines of text. The file size is the counter "bytes".
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/graphics/graphics_device.h"
#include "vyrkestrum/VYR_vyrbase.h"

namespace {

using namespace vyr;

constexpr Integer Side = 1000;
constexpr int Rounds = 10000;

void DrawMarks(TCanvas& C, int Round) {
  const Integer dx = Round % 40, dy = Round / 40 % 40;
  for (int m = 0; m < 52; ++m) DrawMarkOnCanvas(C, Byte(m), 20 + dx + (m % 13) * 70, 20 + dy + (m / 13) * 230);
}

// The marks' calls as Cairo calls on an image surface, antialiasing off.
class CairoShapes final : public detail::CanvasDevice {
 public:
  explicit CairoShapes(cairo_t* Cr) : FCr(Cr) { cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE); }
  void Line(Integer X0, Integer Y0, Integer X1, Integer Y1, const TPen& Pen) override {
    cairo_move_to(FCr, X0 + 0.5, Y0 + 0.5);
    cairo_line_to(FCr, X1 + 0.5, Y1 + 0.5);
    Stroke(Pen);
  }
  void Rectangle(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    cairo_rectangle(FCr, L + 0.5, T + 0.5, R - L - 1, B - T - 1);
    FillAndStroke(Pen, Brush);
  }
  void Ellipse(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    cairo_save(FCr);
    cairo_translate(FCr, (L + R) / 2.0, (T + B) / 2.0);
    cairo_scale(FCr, (R - L - 1) / 2.0, (B - T - 1) / 2.0);
    cairo_new_path(FCr);
    cairo_arc(FCr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(FCr);
    FillAndStroke(Pen, Brush);
  }
  void Polygon(const std::vector<TPoint>& Points, const TPen& Pen, const TBrush& Brush) override {
    cairo_new_path(FCr);
    for (const TPoint& p : Points) cairo_line_to(FCr, p.X + 0.5, p.Y + 0.5);
    cairo_close_path(FCr);
    FillAndStroke(Pen, Brush);
  }
  void TextOut(Integer, Integer, const std::string&, const TFont&, const TBrush&) override {}
  TPoint TextExtent(const std::string&, const TFont&) override { return {0, 0}; }
  Byte TextPitchAndFamily(const TFont&) override { return 0; }
  TColor GetPixel(Integer, Integer) override { return clInvalidPixel; }
  void SetPixel(Integer X, Integer Y, TColor Color) override {
    cairo_rectangle(FCr, X, Y, 1, 1);
    SetColor(Color);
    cairo_fill(FCr);
  }
  void Draw(Integer, Integer, const detail::BitmapImage&) override {}

 private:
  void SetColor(TColor C) { cairo_set_source_rgb(FCr, (C & 0xFF) / 255.0, (C >> 8 & 0xFF) / 255.0, (C >> 16 & 0xFF) / 255.0); }
  void Stroke(const TPen& Pen) {
    SetColor(Pen.Color());
    cairo_set_line_width(FCr, Pen.Width());
    cairo_stroke(FCr);
  }
  void FillAndStroke(const TPen& Pen, const TBrush& Brush) {
    if (Brush.Style() != bsClear) {
      SetColor(Brush.Color());
      cairo_fill_preserve(FCr);
    }
    if (Pen.Style() != psClear) Stroke(Pen);
    cairo_new_path(FCr);
  }
  cairo_t* FCr;
};

void Marks_Library(benchmark::State& state) {
  TBitmap b;
  b.SetSize(Side, Side);
  for (auto _ : state) {
    for (int r = 0; r < Rounds; ++r) DrawMarks(b.Canvas(), r);
    benchmark::DoNotOptimize(b.Pixel(20, 20));
  }
  state.SetItemsProcessed(state.iterations() * Rounds * 52);
}

void Marks_Cairo(benchmark::State& state) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Side, Side);
  cairo_t* cr = cairo_create(s);
  CairoShapes shapes(cr);
  TCanvas canvas;
  canvas.SetDevice(&shapes);
  for (auto _ : state) {
    for (int r = 0; r < Rounds; ++r) DrawMarks(canvas, r);
    cairo_surface_flush(s);
  }
  state.SetItemsProcessed(state.iterations() * Rounds * 52);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

constexpr int Pages = 100;

void DrawPage(TCanvas& C, int Page) {
  C.Font().SetName("DejaVu Sans");
  C.Font().SetSize(10);
  C.Brush().SetStyle(bsClear);
  for (int line = 0; line < 40; ++line)
    C.TextOut(200, 200 + line * 60, "Page " + std::to_string(Page + 1) + ", line " + std::to_string(line + 1) + ": 1.2345E+03 mV at 25.0 s");
  C.Brush().SetStyle(bsSolid);
  for (int m = 0; m < 52; ++m) DrawMarkOnCanvas(C, Byte(m), 1600 + (m % 4) * 150, 250 + (m / 4) * 180);
}

// Four series of 250 marks on a dotted grid in a frame, axis labels, a title and a table.
void DrawChartPage(TCanvas& C, int Page) {
  const Integer L = 300, T = 300, R = 2200, B = 2000;
  C.Font().SetName("DejaVu Sans");
  C.Font().SetSize(10);
  C.Brush().SetStyle(bsClear);
  C.Pen().SetColor(clBlack);
  C.TextOut(L, 150, "Run " + std::to_string(Page + 1) + ": voltage over time, four channels");
  C.Rectangle(L, T, R, B);
  C.Pen().SetStyle(psDot);
  C.Pen().SetColor(clGray);
  for (Integer x = L + 190; x < R; x += 190) C.MoveTo(x, T), C.LineTo(x, B);
  for (Integer y = T + 170; y < B; y += 170) C.MoveTo(L, y), C.LineTo(R, y);
  C.Pen().SetStyle(psSolid);
  C.Pen().SetColor(clBlack);
  for (int i = 0; i <= 10; ++i) {
    C.TextOut(L + i * 190 - 20, B + 20, std::to_string(i * 10));
    C.TextOut(L - 120, B - i * 170 - 20, std::to_string(i) + ".0 V");
  }
  const TColor colors[4] = {clRed, clBlue, 0x008000, clBlack};
  C.Brush().SetStyle(bsSolid);
  for (int s = 0; s < 4; ++s) {
    C.Pen().SetColor(colors[s]);
    for (int i = 0; i < 250; ++i) {
      const double t = i / 250.0;
      const Integer x = L + 10 + Integer(t * (R - L - 20));
      const Integer y = B - 100 - Integer((0.5 + 0.4 * std::sin(6.28 * t * (s + 1) + Page * 0.1 + s)) * (B - T - 200));
      DrawMarkOnCanvas(C, Byte(s * 5 + 3), x, y);
    }
  }
  C.Brush().SetStyle(bsClear);
  C.Pen().SetColor(clBlack);
  for (int line = 0; line < 15; ++line)
    C.TextOut(300, 2200 + line * 60, "Channel " + std::to_string(line % 4 + 1) + ": mean 1.2345E+03 mV, sd 4.56E+01 mV, n = 250");
  C.Brush().SetStyle(bsSolid);
}

using PageDrawer = void (*)(TCanvas&, int);

std::string PdfPath() { return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/vyr_bench_print.pdf"; }

std::int64_t FileSize(const std::string& Path) {
  FILE* f = std::fopen(Path.c_str(), "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  const long n = std::ftell(f);
  std::fclose(f);
  return n;
}

void Print_VectorPdf(benchmark::State& state, PageDrawer DrawPage) {
  TPrinter& p = Printer();
  p.SetOutputFile(PdfPath());
  for (auto _ : state) {
    p.BeginDoc();
    for (int i = 0; i < Pages; ++i) {
      if (i > 0) p.NewPage();
      DrawPage(p.Canvas(), i);
    }
    p.EndDoc();
  }
  state.counters["bytes"] = double(FileSize(PdfPath()));
  std::remove(PdfPath().c_str());
}

cairo_status_t ToFile(void* File, const unsigned char* Data, unsigned int Length) {
  return std::fwrite(Data, 1, Length, static_cast<FILE*>(File)) == Length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// What the printer did before: each page a raster, put into the PDF as an image.
void Print_RasterPdf(benchmark::State& state, PageDrawer DrawPage) {
  const Integer w = 2480, h = 3508;  // A4 at 300 dpi
  for (auto _ : state) {
    FILE* f = std::fopen(PdfPath().c_str(), "wb");
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(ToFile, f, 595.28, 841.89);
    cairo_t* cr = cairo_create(pdf);
    for (int i = 0; i < Pages; ++i) {
      TBitmap page;
      page.SetSize(w, h);
      DrawPage(page.Canvas(), i);
      cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
      cairo_surface_flush(img);
      for (Integer y = 0; y < h; ++y)
        std::memcpy(cairo_image_surface_get_data(img) + std::ptrdiff_t(y) * cairo_image_surface_get_stride(img), page.ScanLine(y), size_t(w) * 4);
      cairo_surface_mark_dirty(img);
      cairo_save(cr);
      cairo_scale(cr, 72.0 / 300, 72.0 / 300);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_show_page(cr);
      cairo_surface_destroy(img);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(pdf);
    std::fclose(f);
  }
  state.counters["bytes"] = double(FileSize(PdfPath()));
  std::remove(PdfPath().c_str());
}

BENCHMARK(Marks_Library)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Marks_Cairo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Print_VectorPdf, list, DrawPage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Print_RasterPdf, list, DrawPage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Print_VectorPdf, chart, DrawChartPage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Print_RasterPdf, chart, DrawChartPage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
