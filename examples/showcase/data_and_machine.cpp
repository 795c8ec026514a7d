// The containers (with a feature-matrix file), checksums and encodings, the processor, and the
// pictures: the gallery PNG and a PDF page of marks.
#include <vyrkestrum/VYR_cpuid.h>
#include <vyrkestrum/VYR_dstruct.h>
#include <vyrkestrum/VYR_vyrbase.h>

#include <cstdio>

#include "../gallery_drawing.h"
#include "showcase.h"

using namespace vyr;

namespace {

// Features and objects are numbered from 1 here: three of each, with feature 1 a string, 2 an
// integer and 3 a double, so each row of sample values must match the kind set for its column.
void ShowFeatureMatrix(ShowcaseOutput& Out) {
  TFeatureMatrix m(nullptr);
  m.SetName("Samples");
  m.SetNFeats(3);
  m.SetNObjs(3);
  const TFeatKind kinds[] = {fkString, fkInteger, fkDouble};
  // The kinds array is indexed from 0, hence f - 1 for feature f.
  for (Integer f = 1; f <= 3; ++f) m.GetFeatProps(f)->FeatKind = kinds[f - 1];
  m.GenerateFeatNames("F<%D-3%>", 0, 0, 100, 10);
  const char* sites[] = {"N-12", "S-03", "E-44"};
  for (Integer o = 1; o <= 3; ++o) {
    m.SetFeatValStr(1, o, sites[o - 1]);
    // Object o gets 1200 + 37 * o, so objects 1 to 3 hold 1237, 1274 and 1311; the doubles below
    // are 0.125, 0.25 and 0.375.
    m.SetFeatValint(2, o, 1200 + 37 * o);
    m.SetFeatValDouble(3, o, 0.125 * o);
  }
  // Feature 2 was made fkInteger, so the string "12.5" is turned down with an EVYRDStructError;
  // catching it here lets the tour go on to saving.
  try {
    m.SetFeatValStr(2, 1, "12.5");  // checked against the feature's kind
  } catch (const EVYRDStructError& e) {
    std::printf("  feature matrix refused a value: %s\n", e.Message().c_str());
  }
  // Wrote notes the file once; loading then uses Path so samples.ftm is not listed twice.
  m.Save(Out.Wrote("samples.ftm"));
  TFeatureMatrix back(nullptr);
  const Integer rc = back.Load(Out.Path("samples.ftm"));
  std::printf("  feature matrix saved and loaded back (result %d): %d features x %d objects, object 3 at %s\n", rc,
              back.NFeatures(), back.NObjects(), back.GetFeatValStr(1, 3).c_str());
}

}  // namespace

void ShowContainers(ShowcaseOutput& Out) {
  Heading("Containers");
  TStringArray table(nullptr);
  // Columns 0 and 1 are used and rows are filled from 1 to 3: column 0 holds the names, column 1
  // the number texts, one of them with a decimal comma.
  table.Resize(2, 3);
  const char* names[] = {"alpha", "Beta", "gamma"};
  const char* values[] = {"3,5", "12", "-1e2"};
  for (Integer r = 1; r <= 3; ++r) {
    table.SetString(0, r, names[r - 1]);
    table.SetString(1, r, values[r - 1]);
  }
  table.Sort(0, 0, false);
  std::printf("  string table sorted down: first row %s; cell (1,1) of alpha as a number %g\n",
              table.GetString(0, 1).c_str(), table.GetAsNumber(1, 3));
  ShowFeatureMatrix(Out);

  TAssocArray units(nullptr);
  // Added as Gain and Unit but looked up below as GAIN and unit, so the printed values rely on
  // case being ignored.
  units.Add("Gain", 2.5);
  units.Add("Unit", std::string("mV"));
  std::printf("  associative array: gain %g %s (keys ignore case)\n", units.ResolveAsNumber("GAIN"),
              units.ResolveAsString("unit").c_str());

  TFifo pipe;
  // Three bytes go in and one comes out, leaving two waiting.
  for (Byte b : {7, 8, 9}) pipe.PutByte(b);
  Byte first = 0;
  pipe.GetByte(first);
  std::printf("  FIFO: took %d, %d bytes wait\n", first, pipe.CountBytes());

  TBitFld used;
  // The field covers bits 0 to 99, which is why the line below speaks of 100 bits.
  used.SetSize(99);
  // A fixed seed makes the random fill, and so the printed count, the same on every run.
  RandSeed = 42;
  used.RandomFill(25.0);
  TIntArray set;
  used.MakeListOfBits(set, true);
  std::printf("  bit field: %d of 100 bits set at random\n", static_cast<int>(set.size()));

  TRLEncoder enc;
  const TBytes data(300, 'x');
  TBytes code, block;
  // One block is taken after each Encode that returns true, and Encode is called again with no new
  // bytes until it returns false; Finish then hands out what remains, of which only the first n
  // bytes of each block count, until it returns 0 or less.
  if (enc.Encode(data, Integer(data.size())))
    do {
      enc.GetResult(block);
      code.insert(code.end(), block.begin(), block.end());
    } while (enc.Encode(TBytes{}, 0));
  for (Integer n; (n = enc.Finish(block)) > 0;) code.insert(code.end(), block.begin(), block.begin() + n);
  std::printf("  run-length coder: 300 equal bytes become %d\n", static_cast<int>(code.size()));

  TStringAccu words;
  // cell is added twice, so the accumulator holds fewer distinct strings than it was given.
  for (const char* w : {"cell", "gel", "cell"}) words.Add(w);
  std::printf("  string accumulator: %d distinct, \"%s\" seen %d times\n", words.NumStrings(),
              words.GetString(1).c_str(), words.GetCount(1));

  TStringStack history;
  history.Push("Open C:\\data\\run1.asc");
  history.Push("Smooth");
  T2DArrayStack undo;
  TDouble2DArray grid(2, TDoubleArray(2, 0.0));
  // Pop writes the state pushed here back into grid, so the 42 set after the push is printed as
  // the value it had before.
  undo.Push(grid, "zeros");
  grid[0][0] = 42;
  undo.Pop(grid);
  std::printf("  stacks: \"RUN1\" found at %d; undo turns 42 back into %g\n", history.FindString("RUN1", true, true),
              grid[0][0]);

  // Element 0 holds the 2 of "2 out of 4"; elements 1 and 2 hold the current pair, starting at 1
  // 2, which the do-while prints before the first step.
  TBytes combi = {2, 1, 2};
  std::printf("  combinations of 2 out of 4:");
  do std::printf(" %d%d", combi[1], combi[2]);
  while (NextCombination(combi, 4));
  std::printf("\n");
}

void ShowChecksums() {
  Heading("Checksums and encodings");
  // The nine digits and "abc" are the usual check inputs for these two sums.
  const TBytes digits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  std::printf("  CRC-32 of \"123456789\": %08X\n", static_cast<unsigned>(CRC32ofBuffer(digits, 9)));
  std::printf("  SHA-1 of \"abc\": %s\n", SHA1DigestToHex(SHA1FromString("abc")).c_str());
  TStringStream in("any bytes"), text, back;
  EncodeBase64(in, text, false);
  // Encoding left the stream at its end; without going back to 0 the decoder would find nothing to
  // read.
  text.SetPosition(0);
  const Integer rc = DecodeBase64(text, back);
  std::printf("  Base64: %s, decoded (%d) \"%s\"\n", text.DataString().c_str(), rc, back.DataString().c_str());
}

void ShowProcessor() {
  Heading("The processor");
  // Without processor identification none of the calls below are made.
  if (!CPU_IDSupport()) {
    std::printf("  no processor identification on this machine\n");
    return;
  }
  std::printf("  %s, %s\n", CPU_VendorString().c_str(), CPU_MarketName().c_str());
  std::printf("  family %d model %d stepping %d, %d processor(s)\n", CPU_Family(), CPU_Model(), CPU_Stepping(),
              CPU_Count());
  std::printf("  about %.0f MHz (measured for 100 ms)\n", CPU_Speed(100));
}

void ShowPictures(ShowcaseOutput& Out) {
  Heading("Pictures");
  DrawGalleryPng(Out.Wrote("gallery.png"));
  std::printf("  gallery.png: all marks, frame styles and palettes (as docs/gallery.png)\n");
#if defined(_WIN32)
  std::printf("  (the PDF page of marks is made on POSIX only: Windows prints through its spooler)\n");
#else
  TPrinter& printer = Printer();
  printer.SetTitle("vyrkestrum marks");
  printer.SetOutputFile(Out.Path("marks.pdf"));
  printer.SetResolution(100);  // large enough marks: they are drawn in printer pixels
  printer.BeginDoc();
  TCanvas& c = printer.Canvas();
  // Marks sit in 8 columns starting one step in, so with a ninth of the page width per step the
  // last column starts at 8 steps and stays on the page.
  const Integer step = printer.PageWidth() / 9;
  c.Font().SetName("DejaVu Sans");
  c.Font().SetSize(10);
  c.TextOut(step / 2, step / 3, "Marks 0-51 and the digits 200-209");
  c.Pen().SetColor(0x8B0000);
  for (int mark = 0; mark < 62; ++mark) {
    // Marks 0 to 51 keep their own codes, the remaining ten become 200 to 209: mark 55 is drawn as
    // code 203, and 62 marks in rows of 8 fill rows 0 to 7.
    const int code = mark < 52 ? mark : 200 + mark - 52;
    DrawMarkOnCanvas(c, Byte(code), step + (mark % 8) * step, step + (mark / 8) * step);
  }
  printer.EndDoc();
  // The PDF is noted only after EndDoc; SetOutputFile took the plain path so it is not listed
  // twice.
  Out.Wrote("marks.pdf");
  std::printf("  marks.pdf: one A4 page of marks through Printer()\n");
#endif
}
