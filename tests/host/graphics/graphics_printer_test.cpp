// The POSIX printer: the document as a PDF of vector drawing and text, the pages as rasters.
#if !defined(_WIN32)
#include <gtest/gtest.h>
#include <vyrkestrum/VYR_vyrbase.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <chrono>
#include <cstdio>

#include "support/test_support.h"

namespace vyr {
namespace {

// The strings the page of marks draws with TextOut.
const char* const kTexts[] = {"Marks 0 to 51", "Frames: lowered, raised", "Bold caption", "R\xE9sum\xE9 \x80 5,5 mm"};
// The same as pdftotext gives them in UTF-8.
const char* const kTextsUtf8[] = {"Marks 0 to 51", "Frames: lowered, raised", "Bold caption", "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC 5,5 mm"};

// The cells of the texts drawn, by TextOut.
struct Cell {
  Integer L, T, R, B;
  bool Near(Integer X, Integer Y, Integer By) const { return X >= L - By && X < R + By && Y >= T - By && Y < B + By; }
};
std::vector<Cell> TextCells;
void Text(TCanvas& C, Integer X, Integer Y, const char* S) {
  C.TextOut(X, Y, S);
  TextCells.push_back({X, Y, X + C.TextWidth(S), Y + C.TextHeight(S)});
}

// The places of the marks drawn.
std::vector<TPoint> MarkPlaces;
void Mark(TCanvas& C, Byte M, Integer X, Integer Y) {
  DrawMarkOnCanvas(C, M, X, Y);
  MarkPlaces.push_back({X, Y});
}

// Dashed lines along both axes, both ways, one to beyond the page's edge.
const struct {
  TPenStyle Style;
  Integer X0, Y0, X1, Y1;
} kDashedLines[] = {{psDot, 420, 500, 420, 540}, {psDash, 427, 590, 427, 500}, {psDashDotDot, 434, 500, 434, 540},
                    {psDot, 700, 545, 480, 545}, {psDash, 480, 552, 699, 552}, {psDashDotDot, 480, 559, 800, 559},
                    {psDot, 540, 500, 690, 500}, {psDash, 687, 505, 540, 505}};

// A page of everything the drawing helpers draw: the 52 marks in the printer's pen, the frames,
// text in three fonts and styles, shapes with wide and dashed pens, and a bitmap; marks drawn
// again in other places and colours and cut by the page's edge; a grid of dotted and dashed lines.
void DrawPageOfMarks(TCanvas& C) {
  C.Font().SetName("DejaVu Sans");
  C.Font().SetSize(10);
  C.Brush().SetStyle(bsClear);
  Text(C, 20, 10, kTexts[0]);
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(clSilver);
  for (Integer m = 0; m < 52; ++m) {
    C.Pen().SetColor(m % 3 == 0 ? clRed : m % 3 == 1 ? clBlue : clBlack);
    Mark(C, Byte(m), 30 + (m % 13) * 40, 80 + (m / 13) * 40);
  }
  const TFrameStyle styles[] = {fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved};
  for (int i = 0; i < 5; ++i) DrawFrame(C, styles[i], 20 + i * 110, 260, 110 + i * 110, 320, clWhite, clSilver, clGray, clBlack, clBlue);
  C.Font().SetColor(clBlue);
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(0xE0F0FF);
  Text(C, 20, 330, kTexts[1]);
  C.Font().SetName("DejaVu Serif");
  C.Font().SetStyle({fsBold, fsUnderline});
  Text(C, 20, 380, kTexts[2]);
  C.Font().SetStyle({});
  C.Font().SetName("DejaVu Sans Mono");
  Text(C, 300, 380, kTexts[3]);
  C.Pen().SetColor(0x008000);
  C.Pen().SetWidth(3);
  C.MoveTo(20, 440);
  C.LineTo(300, 470);
  C.Pen().SetWidth(1);
  C.Pen().SetStyle(psDashDot);
  C.Brush().SetStyle(bsClear);
  C.Rectangle(320, 430, 500, 480);
  C.Pen().SetStyle(psSolid);
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(clLime);
  C.Ellipse(520, 420, 600, 480);
  C.Polygon({{620, 420}, {680, 480}, {600, 470}});
  auto bitmap = CreateMarkAsBitmap(9, clBlue, clLime, 4);
  C.Draw(20, 500, *bitmap);
  C.Brush().SetColor(clSilver);
  for (Integer i = 0; i < 12; ++i) {
    C.Pen().SetColor(i % 2 ? clRed : clBlue);
    Mark(C, Byte(i % 3 == 0 ? 5 : i % 3 == 1 ? 13 : 40), 120 + i * 23, 520 + (i % 4) * 9);
  }
  C.Pen().SetColor(clBlack);
  Mark(C, 5, -2, 560);  // cut by the left edge, then whole
  Mark(C, 5, 440, 560);
  for (const auto& l : kDashedLines) {
    C.Pen().SetStyle(l.Style);
    C.MoveTo(l.X0, l.Y0);
    C.LineTo(l.X1, l.Y1);
  }
  C.MoveTo(450, 580);  // slanted
  C.LineTo(520, 590);
  C.Pen().SetStyle(psSolid);
}

// A binary PPM (P6, maxval 255) as 0x00BBGGRR colours; empty when it is not one.
std::vector<TColor> ReadPpm(const std::string& Bytes, Integer& W, Integer& H) {
  std::istringstream in(Bytes);
  std::string magic;
  int maxval = 0;
  in >> magic >> W >> H >> maxval;
  in.get();
  std::vector<TColor> px;
  if (magic != "P6" || maxval != 255 || W <= 0 || H <= 0 || Bytes.size() < size_t(in.tellg()) + size_t(W) * H * 3) return px;
  const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data()) + size_t(in.tellg());
  for (size_t i = 0; i < size_t(W) * H; ++i, p += 3) px.push_back(TColor(p[0]) | TColor(p[1]) << 8 | TColor(p[2]) << 16);
  return px;
}

int Channel(TColor C, int K) { return int((C >> (8 * K)) & 0xFF); }

class PrinterVector : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dir = new test::TempDir;
    TPrinter& p = Printer();
    p.SetResolution(300);
    p.SetPaperSize(60, 50);
    p.SetOutputFile(Dir->Join("marks.pdf"));
    p.BeginDoc();
    DrawPageOfMarks(p.Canvas());
    p.EndDoc();
    p.SetPaperSize(210, 297);
    p.SetOutputFile("");
    Pdf = Dir->Join("marks.pdf");
  }
  static void TearDownTestSuite() { delete Dir; }
  static bool Have(const char* Tool) {
    std::string out;
    return test::RunForOutput({Tool, "--version"}, out) >= 0 || test::RunForOutput({Tool, "-v"}, out) >= 0;
  }
  static inline test::TempDir* Dir = nullptr;
  static inline std::string Pdf;
};

TEST_F(PrinterVector, TheTextIsTextInEmbeddedFonts) {
  if (!Have("pdftotext") || !Have("pdffonts")) GTEST_SKIP() << "pdftotext/pdffonts (poppler-utils) are not available";
  const std::string text = test::ProgramOutput({"pdftotext", "-enc", "UTF-8", Pdf, "-"});
  for (const char* s : kTextsUtf8) EXPECT_NE(text.find(s), std::string::npos) << "missing: " << s << "\nin:\n" << text;
  const std::string fonts = test::ProgramOutput({"pdffonts", Pdf});
  std::istringstream lines(fonts);
  std::string line;
  int listed = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0) continue;
    ++listed;
    std::istringstream cols(line);
    std::vector<std::string> words{std::istream_iterator<std::string>(cols), {}};
    ASSERT_GE(words.size(), 5u) << line;
    EXPECT_EQ(words[words.size() - 5], "yes") << "not embedded: " << line;  // emb, sub, uni, object ID
  }
  EXPECT_EQ(listed, 3) << fonts;  // sans, bold serif, mono
}

TEST_F(PrinterVector, TheFileIsValidAndSmall) {
  const auto size = test::ReadFileBytes(Pdf).size();
  EXPECT_GT(size, 0u);
  EXPECT_LT(size, 100u * 1024) << "a page of marks is vector drawing, not a raster";
  std::string out;
  if (test::RunForOutput({"qpdf", "--version"}, out) < 0) GTEST_SKIP() << "qpdf is not available";
  EXPECT_EQ(test::RunForOutput({"qpdf", "--check", Pdf}, out), 0) << out;
}

// The PDF rendered at the printer's resolution agrees with the raster page within antialiasing.
// Outside text: each rendered pixel lies within the colour range of the raster pixel's 3 x 3
// neighbourhood, widened by 24 per channel (edges may blend, nothing appears where the raster has
// nothing near), and each 16 x 16 tile holds as much ink per channel as the raster's tile within
// a quarter plus one row of the tile (an image's edge row may blend; nothing the raster draws is
// missing). Text: the rendered outlines are smoothed and unhinted where the raster's glyphs are
// one-bit and hinted, so each text's inked box agrees within 2 pixels on every side.
TEST_F(PrinterVector, ThePdfRendersAsTheRasterPage) {
  std::string ppm;
  if (test::RunForOutput({"pdftoppm", "-r", "300", "-f", "1", "-l", "1", Pdf}, ppm) != 0) GTEST_SKIP() << "pdftoppm (poppler-utils) is not available";
  Integer w = 0, h = 0;
  const std::vector<TColor> pdf = ReadPpm(ppm, w, h);
  const TBitmap& page = *Printer().Pages().at(0);
  ASSERT_EQ(w, page.Width());
  ASSERT_EQ(h, page.Height());
  int outside = 0;
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k) {
        int lo = 255, hi = 0;
        for (Integer j = std::max(y - 1, 0); j <= std::min(y + 1, h - 1); ++j)
          for (Integer i = std::max(x - 1, 0); i <= std::min(x + 1, w - 1); ++i) {
            lo = std::min(lo, Channel(page.Pixel(i, j), k));
            hi = std::max(hi, Channel(page.Pixel(i, j), k));
          }
        const int v = Channel(pdf[size_t(y) * w + x], k);
        if (std::any_of(TextCells.begin(), TextCells.end(), [&](const Cell& c) { return c.Near(x, y, 2); })) continue;
        if (v < lo - 24 || v > hi + 24) {
          if (++outside <= 10) ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k << ": " << v << " outside " << lo << ".." << hi;
        }
      }
  EXPECT_EQ(outside, 0);
  int tilesOff = 0;
  for (Integer ty = 0; ty < h; ty += 16)
    for (Integer tx = 0; tx < w; tx += 16)
      for (int k = 0; k < 3; ++k) {
        if (std::any_of(TextCells.begin(), TextCells.end(), [&](const Cell& c) { return c.L < tx + 16 + 2 && c.R + 2 > tx && c.T < ty + 16 + 2 && c.B + 2 > ty; })) continue;
        long a = 0, b = 0;
        for (Integer y = ty; y < std::min(ty + 16, h); ++y)
          for (Integer x = tx; x < std::min(tx + 16, w); ++x) {
            a += 255 - Channel(page.Pixel(x, y), k);
            b += 255 - Channel(pdf[size_t(y) * w + x], k);
          }
        if (std::labs(a - b) > a / 4 + 16 * 255 && ++tilesOff <= 10)
          ADD_FAILURE() << "tile (" << tx << ", " << ty << ") channel " << k << ": ink " << b << " against " << a;
      }
  EXPECT_EQ(tilesOff, 0);
  for (const Cell& c : TextCells) {
    auto inked = [&](auto Pixel) {
      Cell box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
      for (Integer y = std::max(c.T - 4, 0); y < std::min(c.B + 4, h); ++y)
        for (Integer x = std::max(c.L - 4, 0); x < std::min(c.R + 4, w); ++x)
          if (const TColor v = Pixel(x, y); Channel(v, 0) + Channel(v, 1) + Channel(v, 2) < 3 * 128) box = {std::min(box.L, x), std::min(box.T, y), std::max(box.R, x), std::max(box.B, y)};
      return box;
    };
    const Cell a = inked([&](Integer x, Integer y) { return page.Pixel(x, y); });
    const Cell b = inked([&](Integer x, Integer y) { return pdf[size_t(y) * w + x]; });
    EXPECT_TRUE(std::abs(a.L - b.L) <= 2 && std::abs(a.T - b.T) <= 2 && std::abs(a.R - b.R) <= 2 && std::abs(a.B - b.B) <= 2)
        << "text at (" << c.L << ", " << c.T << "): inked " << b.L << ".." << b.R << " x " << b.T << ".." << b.B << " against " << a.L << ".." << a.R << " x " << a.T << ".." << a.B;
  }
  // Within those tolerances a mark could sit a pixel away or dashes be out of step; what is
  // drawn along the pixel grid renders exactly. Each pixel of a dashed line agrees, and each
  // mark's ink has the same centre.
  auto ink = [](TColor C) { return 3 * 255 - Channel(C, 0) - Channel(C, 1) - Channel(C, 2); };
  for (const auto& l : kDashedLines) {
    const Integer dx = (l.X1 > l.X0) - (l.X1 < l.X0), dy = (l.Y1 > l.Y0) - (l.Y1 < l.Y0);
    for (Integer x = l.X0, y = l.Y0; (x != l.X1 || y != l.Y1) && x >= 0 && x < w && y >= 0 && y < h; x += dx, y += dy)
      EXPECT_LE(std::abs(ink(page.Pixel(x, y)) - ink(pdf[size_t(y) * w + x])), 3 * 40) << "dashed line pixel (" << x << ", " << y << ")";
  }
  for (const TPoint& m : MarkPlaces) {
    double sum[2] = {0, 0}, at[2][2] = {{0, 0}, {0, 0}};
    for (Integer y = std::max(m.Y - 6, 0); y <= std::min(m.Y + 6, h - 1); ++y)
      for (Integer x = std::max(m.X - 6, 0); x <= std::min(m.X + 6, w - 1); ++x) {
        const int v[2] = {ink(page.Pixel(x, y)), ink(pdf[size_t(y) * w + x])};
        for (int k = 0; k < 2; ++k) sum[k] += v[k], at[k][0] += v[k] * double(x), at[k][1] += v[k] * double(y);
      }
    if (sum[0] == 0) continue;
    ASSERT_GT(sum[1], 0) << "mark at (" << m.X << ", " << m.Y << ") missing";
    for (int c = 0; c < 2; ++c)
      EXPECT_NEAR(at[0][c] / sum[0], at[1][c] / sum[1], 0.35) << "mark at (" << m.X << ", " << m.Y << "), axis " << c;
  }
}

// Runs where scripts/check-cups-printing.sh has started a private CUPS scheduler (CUPS_SERVER)
// whose default queue keeps each job's bytes in the file VYR_CUPS_OUTPUT names: a document sent
// to the printer arrives as the PDF the printer writes to a file, byte for byte but for the date
// Cairo stamps into each PDF.
TEST(PrinterCups, TheDefaultPrinterReceivesThePdfOfTheDocument) {
  const char* received = std::getenv("VYR_CUPS_OUTPUT");
  if (!received || !std::getenv("CUPS_SERVER")) GTEST_SKIP() << "no private CUPS scheduler: scripts/check-cups-printing.sh runs this";
  test::TempDir dir;
  TPrinter& p = Printer();
  p.SetResolution(300);
  p.SetPaperSize(60, 50);
  p.SetTitle("Through CUPS");
  auto print = [&](const std::string& File) {
    p.SetOutputFile(File);
    p.BeginDoc();
    p.Canvas().Font().SetColor(clBlack);  // the page leaves the font blue
    DrawPageOfMarks(p.Canvas());
    p.EndDoc();
  };
  print(dir.Join("direct.pdf"));
  std::remove(received);
  print("");
  p.SetPaperSize(210, 297);
  p.SetTitle("vyrkestrum");
  // The scheduler hands the job to its queue's backend a moment later.
  std::string sent;
  for (int i = 0; i < 300 && sent.empty(); ++i) {
    sent = test::ReadFileBytes(received);
    if (sent.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(sent.empty()) << "the job did not arrive in " << received;
  // The date sits in a compressed object stream and the file's ID is made from the content:
  // the two are compared in qpdf's plain form, without those two lines.
  auto plain = [&](const std::string& Pdf) {
    std::string text;
    EXPECT_EQ(test::RunForOutput({"qpdf", "--qdf", "--object-streams=disable", Pdf, "-"}, text), 0) << Pdf;
    std::istringstream in(text);
    std::string line, kept;
    while (std::getline(in, line))
      if (line.find("/CreationDate (D:") == std::string::npos && line.find("/ID [<") == std::string::npos) kept += line + '\n';
    return kept;
  };
  const std::string job = dir.Join("job.pdf");
  test::WriteFileBytes(job, sent);
  EXPECT_TRUE(plain(job) == plain(dir.Join("direct.pdf"))) << "the job differs from the PDF written to a file";
}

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
  EXPECT_EQ(p.Canvas().Pixels(17, 20), clRed);  // the page being drawn reads back
  p.Canvas().MoveTo(17, 21);
  p.Canvas().LineTo(20, 21);
  EXPECT_EQ(p.Canvas().Pixels(19, 21), clRed);  // and again after more drawing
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

// A mark drawn again costs its placement, not its shapes, and a dotted line along an axis is one
// dashed stroke, not a shape per dot: a page of 2,000 marks or of 200 dotted lines stays small,
// and stays a valid file.
TEST(PrinterPdf, RepeatedMarksAndDottedLinesStaySmall) {
  test::TempDir dir;
  TPrinter& p = Printer();
  const std::string pdf = dir.Join("many.pdf");
  auto print = [&](int Marks, int Lines) {
    p.SetOutputFile(pdf);
    p.BeginDoc();
    TCanvas& c = p.Canvas();
    c.Pen().SetColor(clBlack);
    c.Brush().SetStyle(bsSolid);
    for (int i = 0; i < Marks; ++i) DrawMarkOnCanvas(c, Byte(i % 4 * 7), 100 + i % 50 * 40, 100 + i / 50 * 40);
    c.Pen().SetStyle(psDot);
    for (int i = 0; i < Lines; ++i) {
      c.MoveTo(50, 50 + i * 15);
      c.LineTo(2400, 50 + i * 15);
    }
    c.Pen().SetStyle(psSolid);
    p.EndDoc();
    p.SetOutputFile("");
    return test::ReadFileBytes(pdf).size();
  };
  const size_t empty = print(0, 0);
  EXPECT_LT(print(2000, 0), empty + 2000 * 16);
  std::string out;
  const bool haveQpdf = test::RunForOutput({"qpdf", "--version"}, out) >= 0;
  if (haveQpdf) {
    EXPECT_EQ(test::RunForOutput({"qpdf", "--check", pdf}, out), 0) << out;
  }
  EXPECT_LT(print(0, 200), empty + 200 * 40);
  if (haveQpdf) {
    EXPECT_EQ(test::RunForOutput({"qpdf", "--check", pdf}, out), 0) << out;
  }
}

TEST(PrinterPdf, DrawingFarOutsideThePageGivesAValidDocument) {
  test::TempDir dir;
  TPrinter& p = Printer();
  p.SetOutputFile(dir.Join("far.pdf"));
  p.BeginDoc();
  TCanvas& c = p.Canvas();
  const Integer lo = INT32_MIN, hi = INT32_MAX;
  c.Brush().SetStyle(bsClear);
  c.Pen().SetColor(clBlack);
  c.Pen().SetStyle(psDot);
  c.MoveTo(lo, lo);
  c.LineTo(hi, hi);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetWidth(5);
  c.MoveTo(lo, 10);
  c.LineTo(hi, 10);
  c.Rectangle(lo, lo, hi, hi);
  c.Ellipse(lo, lo, hi, hi);
  c.Polygon({{lo, 0}, {hi, 100}, {0, hi}});
  c.TextOut(hi - 5, hi - 5, "far");
  TBitmap b;
  b.SetSize(4, 4);
  c.Draw(hi - 2, 0, b);
  c.SetPixel(lo, hi, clRed);
  c.Brush().SetStyle(bsSolid);
  c.Pen().SetWidth(1);
  p.EndDoc();
  p.SetOutputFile("");
  EXPECT_EQ(p.Pages().at(0)->Pixel(100, 10), clBlack);  // the wide line crosses the page
  std::string out;
  if (test::RunForOutput({"qpdf", "--version"}, out) < 0) GTEST_SKIP() << "qpdf is not available";
  EXPECT_EQ(test::RunForOutput({"qpdf", "--check", dir.Join("far.pdf")}, out), 0) << out;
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
