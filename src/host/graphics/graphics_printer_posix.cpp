// The POSIX printer. A page is a recording of the drawing calls made on it. EndDoc plays the
// pages into a PDF of vector drawing through Cairo (graphics_pdf_posix.cpp) and writes it to the
// output file, or hands it to the default CUPS destination. The raster pages (Pages(), and
// Pixels() on the page being drawn) are played from the same recording when they are asked for,
// so a document costs its drawing calls, not a raster of megabytes per page.
#include <cups/cups.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>

#include "host/encoding/system_text.h"
#include "host/files/native_file.h"
#include "host/graphics/graphics_device.h"
#include "host/graphics/graphics_pdf_posix.h"
#include "host/graphics/graphics_text_posix.h"

namespace vyr::detail {
namespace {

// The drawing calls of one page, to be played on any device.
class PageRecording final : public CanvasDevice {
 public:
  using Call = std::function<void(CanvasDevice&)>;
  // Reads the page's pixels: its raster brought up to date.
  explicit PageRecording(std::function<TColor(Integer, Integer)> Reader) : FReader(std::move(Reader)) {}

  void Line(Integer X0, Integer Y0, Integer X1, Integer Y1, const TPen& Pen) override {
    FCalls.push_back([=, pen = Snap(Pen)](CanvasDevice& D) { D.Line(X0, Y0, X1, Y1, *pen); });
  }
  void Rectangle(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    FCalls.push_back([=, pen = Snap(Pen), brush = Snap(Brush)](CanvasDevice& D) { D.Rectangle(L, T, R, B, *pen, *brush); });
  }
  void Ellipse(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    FCalls.push_back([=, pen = Snap(Pen), brush = Snap(Brush)](CanvasDevice& D) { D.Ellipse(L, T, R, B, *pen, *brush); });
  }
  void Polygon(const std::vector<TPoint>& Points, const TPen& Pen, const TBrush& Brush) override {
    FCalls.push_back([=, pen = Snap(Pen), brush = Snap(Brush)](CanvasDevice& D) { D.Polygon(Points, *pen, *brush); });
  }
  void TextOut(Integer X, Integer Y, const std::string& Text, const TFont& Font, const TBrush& Brush) override {
    FCalls.push_back([=, font = Snap(Font), brush = Snap(Brush)](CanvasDevice& D) { D.TextOut(X, Y, Text, *font, *brush); });
  }
  TPoint TextExtent(const std::string& Text, const TFont& Font) override { return FtTextExtent(Text, Font); }
  Byte TextPitchAndFamily(const TFont& Font) override { return FtPitchAndFamily(Font); }
  TColor GetPixel(Integer X, Integer Y) override { return FReader(X, Y); }
  void SetPixel(Integer X, Integer Y, TColor Color) override {
    FCalls.push_back([=](CanvasDevice& D) { D.SetPixel(X, Y, Color); });
  }
  void Draw(Integer X, Integer Y, const BitmapImage& Source) override {
    // A copy: the application may change or free its bitmap before the page is played.
    std::shared_ptr<BitmapImage> copy = NewBitmapImage();
    copy->Resize(Source.Width(), Source.Height());
    for (Integer y = 0; y < Source.Height(); ++y)
      for (Integer x = 0; x < Source.Width(); ++x) copy->SetPixelRGB(x, y, Source.Pixel(x, y));
    FCalls.push_back([=](CanvasDevice& D) { D.Draw(X, Y, *copy); });
  }

  void BeginFigure(Integer X, Integer Y) override {
    FCalls.push_back([=](CanvasDevice& D) { D.BeginFigure(X, Y); });
  }
  void EndFigure() override {
    FCalls.push_back([](CanvasDevice& D) { D.EndFigure(); });
  }

  size_t Size() const { return FCalls.size(); }
  // Plays calls From .. Size() - 1 on Device.
  void Play(CanvasDevice& Device, size_t From = 0) const {
    for (size_t i = From; i < FCalls.size(); ++i) FCalls[i](Device);
  }

 private:
  // The pen, brush or font as it is now, shared by the calls made while it stays the same.
  template <class T>
  std::shared_ptr<const T> Snap(const T& Value) {
    auto& last = std::get<std::shared_ptr<T>>(FLast);
    if (!last || !Same(*last, Value)) last = CopyOf(Value);
    return last;
  }
  static bool Same(const TPen& A, const TPen& B) { return A.Color() == B.Color() && A.Width() == B.Width() && A.Style() == B.Style(); }
  static bool Same(const TBrush& A, const TBrush& B) { return A.Color() == B.Color() && A.Style() == B.Style(); }
  static bool Same(const TFont& A, const TFont& B) {
    return A.Name() == B.Name() && A.Height() == B.Height() && A.Color() == B.Color() && A.Style() == B.Style();
  }

  std::function<TColor(Integer, Integer)> FReader;
  std::vector<Call> FCalls;
  std::tuple<std::shared_ptr<TPen>, std::shared_ptr<TBrush>, std::shared_ptr<TFont>> FLast;
};

class VectorPrinterJob final : public PrinterJob {
 public:
  CanvasDevice* Begin(const std::string& Title, const std::string& OutputFile) override {
    FPages.clear();
    FRasters.clear();
    FPlayed.clear();
    FPrinting = true;
    FTitle = AnsiToUtf8(Title);  // PDF metadata and CUPS take UTF-8
    FOutput = OutputFile;
    FPageSize = {PageWidth(), PageHeight()};
    return NewPage();
  }
  CanvasDevice* NewPage() override {
    const size_t index = FPages.size();
    FPages.push_back(std::make_unique<PageRecording>([this, index](Integer X, Integer Y) { return Raster(index).Pixel(X, Y); }));
    return FPages.back().get();
  }
  void End() override {
    FPrinting = false;
    const std::vector<Byte> pdf = RenderPdf(FWidthMM * 72.0 / 25.4, FHeightMM * 72.0 / 25.4, FDpi, FTitle, FPages.size(),
                                            [this](size_t I, CanvasDevice& D) { FPages[I]->Play(D); });
    if (!FOutput.empty()) {
      WriteWholeFile(FOutput, pdf);
      return;
    }
    SendToCups(pdf);
  }
  void Abort() override { FPrinting = false; }
  Integer PageWidth() const override { return MmToPixels(FWidthMM); }
  Integer PageHeight() const override { return MmToPixels(FHeightMM); }
  Integer Resolution() const override { return FDpi; }
  Integer PageNumber() const override { return FPrinting ? static_cast<Integer>(FPages.size()) : 0; }

  void SetPaper(Integer W, Integer H) {
    if (W >= 1 && H >= 1) FWidthMM = W, FHeightMM = H;
  }
  void SetDpi(Integer Dpi) {
    if (Dpi >= 1) FDpi = Dpi;
  }
  // Every page as a raster, each brought up to date with its recording.
  const std::vector<std::unique_ptr<TBitmap>>& Pages() const {
    for (size_t i = 0; i < FPages.size(); ++i) Raster(i);
    return FRasters;
  }

 private:
  Integer MmToPixels(Integer MM) const { return static_cast<Integer>(std::lround(MM * double(FDpi) / 25.4)); }

  // Page Index's raster: a white bitmap of the page's size on which the calls recorded since it
  // was last brought up to date are played.
  TBitmap& Raster(size_t Index) const {
    while (FRasters.size() <= Index) {
      FRasters.push_back(std::make_unique<TBitmap>());
      FRasters.back()->SetSize(FPageSize.X, FPageSize.Y);
      FPlayed.push_back(0);
    }
    TBitmap& page = *FRasters[Index];
    FPages[Index]->Play(page.Image().Device(), FPlayed[Index]);
    FPlayed[Index] = FPages[Index]->Size();
    return page;
  }
  void SendToCups(const std::vector<Byte>& Pdf) const {
    const char* dest = cupsGetDefault();
    if (!dest) throw EPrinter("No printer is available");
    const char* tmpDir = std::getenv("TMPDIR");
    std::string path = std::string(tmpDir && *tmpDir ? tmpDir : "/tmp") + "/vyrprintXXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) throw EPrinter("Cannot create the print file");
    bool ok = true;
    for (size_t done = 0; done < Pdf.size() && ok;) {
      const ssize_t n = write(fd, Pdf.data() + done, Pdf.size() - done);
      if (n <= 0) ok = false; else done += static_cast<size_t>(n);
    }
    ok = close(fd) == 0 && ok;
    const int job = ok ? cupsPrintFile(dest, path.c_str(), FTitle.c_str(), 0, nullptr) : 0;
    unlink(path.c_str());
    if (job == 0) throw EPrinter(std::string("Printing failed: ") + (ok ? cupsLastErrorString() : "cannot write the print file"));
  }

  std::vector<std::unique_ptr<PageRecording>> FPages;
  mutable std::vector<std::unique_ptr<TBitmap>> FRasters;
  mutable std::vector<size_t> FPlayed;  // calls of each page played on its raster
  TPoint FPageSize;                       // of the document's pages, in pixels
  std::string FTitle, FOutput;
  Integer FWidthMM = 210, FHeightMM = 297, FDpi = 300;
  bool FPrinting = false;
};

}  // namespace

std::unique_ptr<PrinterJob> NewPrinterJob() { return std::make_unique<VectorPrinterJob>(); }

}  // namespace vyr::detail

namespace vyr {

namespace {
detail::VectorPrinterJob& Job(const std::unique_ptr<detail::PrinterJob>& J) { return static_cast<detail::VectorPrinterJob&>(*J); }
}  // namespace

void TPrinter::SetPaperSize(Integer WidthMM, Integer HeightMM) {
  if (!Printing()) Job(FJob).SetPaper(WidthMM, HeightMM);
}
void TPrinter::SetResolution(Integer Dpi) {
  if (!Printing()) {
    Job(FJob).SetDpi(Dpi);
    FCanvas.Font().SetPixelsPerInch(Job(FJob).Resolution());
  }
}
const std::vector<std::unique_ptr<TBitmap>>& TPrinter::Pages() const { return Job(FJob).Pages(); }

}  // namespace vyr
