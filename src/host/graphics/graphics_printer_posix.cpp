// The POSIX printer: each page is a white raster bitmap at the printer's resolution. EndDoc
// turns the pages into a PDF through Cairo's PDF surface (one PDF page per page, the raster
// scaled to the paper size) and writes it to the output file, or hands it to the default CUPS
// destination.
#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "host/encoding/system_text.h"
#include "host/files/native_file.h"
#include "host/graphics/graphics_device.h"

namespace vyr::detail {
namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::vector<Byte>*>(closure)->insert(static_cast<std::vector<Byte>*>(closure)->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

class RasterPrinterJob final : public PrinterJob {
 public:
  CanvasDevice* Begin(const std::string& Title, const std::string& OutputFile) override {
    FPages.clear();
    FPrinting = true;
    FTitle = AnsiToUtf8(Title);  // PDF metadata and CUPS take UTF-8
    FOutput = OutputFile;
    return NewPage();
  }
  CanvasDevice* NewPage() override {
    auto page = std::make_unique<TBitmap>();
    page->SetSize(PageWidth(), PageHeight());
    FPages.push_back(std::move(page));
    return &FPages.back()->Image().Device();
  }
  void End() override {
    FPrinting = false;
    const std::vector<Byte> pdf = RenderPdf();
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
  const std::vector<std::unique_ptr<TBitmap>>& Pages() const { return FPages; }

 private:
  Integer MmToPixels(Integer MM) const { return static_cast<Integer>(std::lround(MM * double(FDpi) / 25.4)); }

  std::vector<Byte> RenderPdf() const {
    std::vector<Byte> pdf;
    const double wPt = FWidthMM * 72.0 / 25.4, hPt = FHeightMM * 72.0 / 25.4;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, wPt, hPt);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, FTitle.c_str());
    cairo_t* cr = cairo_create(surface);
    for (const auto& page : FPages) {
      const Integer w = page->Width(), h = page->Height();
      cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
      cairo_surface_flush(img);
      unsigned char* data = cairo_image_surface_get_data(img);
      const int stride = cairo_image_surface_get_stride(img);
      for (Integer y = 0; y < h && data; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (Integer x = 0; x < w; ++x) {
          const TColor c = page->Pixel(x, y);
          row[x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
      }
      cairo_surface_mark_dirty(img);
      cairo_save(cr);
      cairo_scale(cr, 72.0 / FDpi, 72.0 / FDpi);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_show_page(cr);
      cairo_surface_destroy(img);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw EPrinter(std::string("Cannot render the document: ") + cairo_status_to_string(status));
    return pdf;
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

  std::vector<std::unique_ptr<TBitmap>> FPages;
  std::string FTitle, FOutput;
  Integer FWidthMM = 210, FHeightMM = 297, FDpi = 300;
  bool FPrinting = false;
};

}  // namespace

std::unique_ptr<PrinterJob> NewPrinterJob() { return std::make_unique<RasterPrinterJob>(); }

}  // namespace vyr::detail

namespace vyr {

namespace {
detail::RasterPrinterJob& Job(const std::unique_ptr<detail::PrinterJob>& J) { return static_cast<detail::RasterPrinterJob&>(*J); }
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
