// The Windows printer: the default printer's device context through the spooler.
#include <windows.h>
#include <winspool.h>

#include "host/graphics/graphics_gdi_win32.h"

namespace vyr::detail {
namespace {

// The default printer's name; empty when there is none.
std::string DefaultPrinter() {
  DWORD size = 0;
  GetDefaultPrinterA(nullptr, &size);
  if (size == 0) return {};
  std::string name(size, '\0');
  if (!GetDefaultPrinterA(name.data(), &size)) return {};
  name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
  return name;
}

class SpoolerJob final : public PrinterJob {
 public:
  ~SpoolerJob() override { Abort(); }

  CanvasDevice* Begin(const std::string& Title, const std::string& OutputFile) override {
    const std::string name = DefaultPrinter();
    HDC dc = name.empty() ? nullptr : CreateDCA("WINSPOOL", name.c_str(), nullptr, nullptr);
    if (!dc) throw EPrinter("No printer is available");
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = Title.c_str();
    doc.lpszOutput = OutputFile.empty() ? nullptr : OutputFile.c_str();
    if (StartDocA(dc, &doc) <= 0 || StartPage(dc) <= 0) {
      DeleteDC(dc);
      throw EPrinter("Cannot start printing on \"" + name + "\"");
    }
    FDc = dc;
    FPage = 1;
    FDevice = std::make_unique<GdiDevice>(dc, nullptr);
    return FDevice.get();
  }
  CanvasDevice* NewPage() override {
    FDevice->Release();  // a new page starts with the DC's own objects
    EndPage(FDc);
    StartPage(FDc);
    ++FPage;
    return FDevice.get();
  }
  void End() override {
    const bool ok = EndPage(FDc) > 0 && EndDoc(FDc) > 0;
    Release();
    if (!ok) throw EPrinter("Printing failed");
  }
  void Abort() override {
    if (!FDc) return;
    AbortDoc(FDc);
    Release();
  }
  Integer PageWidth() const override { return Caps(HORZRES, 0); }
  Integer PageHeight() const override { return Caps(VERTRES, 0); }
  Integer Resolution() const override { return Caps(LOGPIXELSY, 300); }
  Integer PageNumber() const override { return FDc ? FPage : 0; }

 private:
  void Release() {
    FDevice.reset();  // selects the DC's objects back while it still exists
    DeleteDC(FDc);
    FDc = nullptr;
    FPage = 0;
  }
  // A device capability of the printing DC, or of the default printer when not printing.
  Integer Caps(int Index, Integer Fallback) const {
    if (FDc) return GetDeviceCaps(FDc, Index);
    const std::string name = DefaultPrinter();
    HDC ic = name.empty() ? nullptr : CreateICA("WINSPOOL", name.c_str(), nullptr, nullptr);
    if (!ic) return Fallback;
    const Integer v = GetDeviceCaps(ic, Index);
    DeleteDC(ic);
    return v;
  }

  HDC FDc = nullptr;
  Integer FPage = 0;
  std::unique_ptr<GdiDevice> FDevice;
};

}  // namespace

std::unique_ptr<PrinterJob> NewPrinterJob() { return std::make_unique<SpoolerJob>(); }

}  // namespace vyr::detail
