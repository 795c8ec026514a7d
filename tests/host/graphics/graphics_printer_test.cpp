// The POSIX printer: pages as raster bitmaps, the document as a PDF file.
#if !defined(_WIN32)
#include <gtest/gtest.h>
#include <vyrkestrum/VYR_vyrbase.h>

#include <string>

#include "support/test_support.h"

namespace vyr {
namespace {

TEST(PrinterPdf, TwoPagesWithMarksAndABitmap) {
  test::TempDir dir;
  TPrinter& p = Printer();
  p.SetResolution(150);
  p.SetPaperSize(100, 50);
  p.SetOutputFile(dir.Join("doc.pdf"));
  p.BeginDoc();
  EXPECT_EQ(p.PageWidth(), 591);
  EXPECT_EQ(p.PageHeight(), 295);
  EXPECT_EQ(p.Canvas().Font().PixelsPerInch(), 150);
  p.Canvas().Pen().SetColor(clRed);
  DrawMarkOnCanvas(p.Canvas(), 2, 20, 20);
  p.NewPage();
  EXPECT_EQ(p.PageNumber(), 2);
  auto bitmap = CreateMarkAsBitmap(9, clBlue, clLime, 2);
  PrintBitmap(*bitmap, 100, 40);
  p.EndDoc();
  EXPECT_FALSE(p.Printing());

  const auto& pages = p.Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->Pixel(17, 20), clRed);  // the printer form: arms of length 3
  EXPECT_EQ(pages[0]->Pixel(23, 20), clRed);
  EXPECT_EQ(pages[0]->Pixel(24, 20), clWhite);
  EXPECT_EQ(pages[1]->Pixel(100, 40), clLime);
  EXPECT_EQ(pages[1]->Pixel(102, 42), clBlue);
  EXPECT_EQ(pages[1]->Pixel(110, 50), clLime);
  EXPECT_EQ(pages[1]->Pixel(111, 51), clWhite);

  const std::string info = test::ProgramOutput({"pdfinfo", dir.Join("doc.pdf")});
  if (info.empty()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not available";
  const auto at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(at + 6)), 2) << info;
  p.SetResolution(300);
  p.SetPaperSize(210, 297);
  p.SetOutputFile("");
}

TEST(PrinterPdf, AnUnwritableOutputFileRaisesAndEndsTheDocument) {
  TPrinter& p = Printer();
  p.SetOutputFile("/nonexistent-dir-vyr/doc.pdf");
  p.BeginDoc();
  EXPECT_THROW(p.EndDoc(), EStreamError);
  EXPECT_FALSE(p.Printing());
  p.SetOutputFile("");
}

TEST(PrinterPdf, AnAccentedTitleIsThePdfTitle) {
  test::TempDir dir;
  TPrinter& p = Printer();
  p.SetOutputFile(dir.Join("r\xE9sum\xE9.pdf"));  // a Windows-1252 name, UTF-8 on disk
  p.SetTitle("R\xE9sum\xE9 \x80");
  p.BeginDoc();
  p.EndDoc();
  p.SetTitle("vyrkestrum");
  p.SetOutputFile("");
  ASSERT_FALSE(test::ReadFileBytes(dir.Join("r\xC3\xA9sum\xC3\xA9.pdf")).empty());
  const std::string info = test::ProgramOutput({"pdfinfo", dir.Join("r\xC3\xA9sum\xC3\xA9.pdf")});
  if (info.empty()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not available";
  EXPECT_NE(info.find("Title:           R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC\n"), std::string::npos) << info;
}

}  // namespace
}  // namespace vyr
#endif
