// The feature matrix's text file: "#featdef" with six property lines per feature, "#featvals"
// with one line per non-empty value, "#featend".
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "strings/number_readers.h"
#include "vyrkestrum/dstruct/feature_matrix.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/strings/strip_pad.h"
#include "vyrkestrum/strings/truth_values.h"

namespace vyr {
namespace {

const std::array<std::string, 5> KindNames = {"fkUndefined", "fkInteger", "fkDouble", "fkString", "fkTriState"};

// What a featvals header may make the reader allocate: a table of empty cells costs about 32
// bytes a cell, so a file may ask for MaxEmptyCells cells (64 MB) whatever it holds, and for more
// only as far as its value lines go (CellsPerValue each, a few hundred times the bytes read).
constexpr Int64 MaxEmptyCells = Int64(1) << 21;
constexpr Int64 CellsPerValue = 64;

// A feature or object number of a value line from P on: a decimal integer (leading blanks, an
// optional sign, digits), without wrapping: a number beyond the Integer range gives a value no
// matrix holds. Returns the number and where the reading stopped.
struct Index {
  Int64 Value;
  const char* Next;
};

Index ReadIndex(const char* P, const char* End) {
  while (P != End && *P == ' ') ++P;
  bool negative = false;
  if (P != End && (*P == '-' || *P == '+')) negative = *P++ == '-';
  Int64 v = 0;
  for (; P != End; ++P) {
    const unsigned digit = static_cast<unsigned char>(*P) - unsigned('0');
    if (digit > 9) break;
    if (v <= TFeatureMatrix::MaxCount) v = v * 10 + digit;
  }
  return {negative ? -v : v, P};
}

// A value line "f o value": both numbers and the value without blanks at its ends.
struct ValueLine {
  Int64 F, O;
  std::string_view Text;
};

ValueLine ParseValueLine(std::string_view Line) {
  const char* end = Line.data() + Line.size();
  const Index f = ReadIndex(Line.data(), end);
  const Index o = ReadIndex(f.Next, end);
  const char* p = o.Next;
  while (p != end && *p == ' ') ++p;
  while (end != p && end[-1] == ' ') --end;
  return {f.Value, o.Value, std::string_view(p, static_cast<size_t>(end - p))};
}

// A file the writer cannot have produced.
struct RejectedFile {};

// A text as one line of the file: a line end inside would split the line and shift every line
// after it, so CR and LF are written as blanks. CopyAsOneLine copies S so to Out and returns the
// end of the copy.
bool IsLineEnd(char C) { return C == '\r' || C == '\n'; }

char* CopyAsOneLine(std::string_view S, char* Out) {
  for (const char c : S) *Out++ = IsLineEnd(c) ? ' ' : c;
  return Out;
}

std::string OneLine(std::string_view S) {
  std::string line(S.size(), ' ');
  CopyAsOneLine(S, line.data());
  return line;
}

// A feature or object number and a blank, "n ", in the digits IntToStr gives, kept in 16 bytes
// that a value line copies whole: a copy of fixed size is a move or two, and the bytes behind the
// text are overwritten by what follows it.
struct NumberText {
  static constexpr size_t CopySize = 16;
  char Bytes[CopySize - 1] = {};
  unsigned char Size = 0;

  explicit NumberText(Integer N) {
    char* end = std::to_chars(Bytes, Bytes + sizeof Bytes, N).ptr;  // 10 digits at most
    *end++ = ' ';
    Size = static_cast<unsigned char>(end - Bytes);
  }
  std::string_view View() const { return {Bytes, Size}; }
  // Copies the text to Out, which needs CopySize bytes of room; returns the end of the text.
  char* CopyTo(char* Out) const {
    std::memcpy(Out, this, CopySize);
    return Out + Size;
  }
};
static_assert(sizeof(NumberText) == NumberText::CopySize);

// The value lines, gathered in blocks that go to the text file whole: the file sees one call per
// block instead of two per line.
class ValueLineWriter {
 public:
  explicit ValueLineWriter(TextFile& F) : FFile(F), FBlock(new char[BlockSize + NumberText::CopySize]) {}

  // Writes "f o value" and CR LF.
  void Add(const NumberText& Feature, const NumberText& Object, std::string_view Value) {
    const size_t size = Feature.Size + Object.Size + Value.size() + 2;
    if (size > BlockSize - FUsed) {
      Flush();
      if (size > BlockSize) {  // a text longer than a block goes on its own
        WriteLn(FFile, std::string(Feature.View()).append(Object.View()).append(OneLine(Value)));
        return;
      }
    }
    char* out = Object.CopyTo(Feature.CopyTo(FBlock.get() + FUsed));
    out = CopyAsOneLine(Value, out);
    *out++ = '\r';
    *out++ = '\n';
    FUsed = static_cast<size_t>(out - FBlock.get());
  }

  void Flush() {
    detail::WriteBlock(FFile, std::string_view(FBlock.get(), FUsed));
    FUsed = 0;
  }

 private:
  static constexpr size_t BlockSize = 256 * 1024;
  TextFile& FFile;
  std::unique_ptr<char[]> FBlock;  // CopySize spare bytes behind the block for NumberText::CopyTo
  size_t FUsed = 0;
};

// The values gathered a block at a time: BlockCells cells (a quarter MB of views), so that the
// cells of a block stay in the cache between gathering and writing.
constexpr size_t BlockCells = 16384;

// Keyword and value of "keyword value" after trimming; no blank: both empty.
void SplitKeyword(const std::string& Text, std::string& Keyword, std::string& Value) {
  const std::string trimmed = StripLTBlanks(Text);
  const size_t blank = trimmed.find(' ');
  if (blank == std::string::npos) {
    Keyword.clear();
    Value.clear();
    return;
  }
  Keyword = trimmed.substr(0, blank);
  Value = StripLTBlanks(trimmed.substr(blank + 1));
}

}  // namespace

// ---- Writing ----

void TFeatureMatrix::SaveToOpenFile(TextFile& F) {
  WriteLn(F, "#featdef " + IntToStr(FNFeatures) + " 1");
  for (Integer i = 1; i <= FNFeatures; ++i) {
    const TFeatMatProps& p = *FProps[static_cast<size_t>(i - 1)];
    const std::string n = IntToStr(i) + ' ';
    WriteLn(F, n + "fplFeatNum " + IntToStr(p.FeatNum));
    WriteLn(F, n + "fplFeatName " + OneLine(p.FeatName));
    WriteLn(F, n + "fplFeatKind " + KindNames[p.FeatKind < KindNames.size() ? p.FeatKind : fkUndefined]);
    WriteLn(F, n + "fplComment " + OneLine(p.Comment));
    WriteLn(F, n + "fplPresets " + OneLine(p.Presets));
    WriteLn(F, n + "fplSorted " + BoolToStr(p.Sorted, 0));
  }
  WriteLn(F, "#featvals " + IntToStr(FNFeatures) + ' ' + IntToStr(FNObjects));
  // The file lists the values object by object, the table holds them feature by feature, so in
  // the file's order each value lies in another row, far from the one before. A block of objects
  // is therefore gathered row by row (the table's memory front to back) and then written object
  // by object. A block spans all features, or, when they are very many, part of one object's.
  const auto features = static_cast<size_t>(FNFeatures);
  const auto objects = static_cast<size_t>(FNObjects);
  const size_t blockObjects = std::max<size_t>(1, BlockCells / std::max<size_t>(1, features));
  const size_t blockFeatures = std::min(features, BlockCells);
  std::vector<std::string_view> gathered(blockObjects * blockFeatures);
  std::vector<NumberText> featureTexts;  // of the features from textsFrom on
  size_t textsFrom = features;
  ValueLineWriter lines(F);
  for (size_t o0 = 0; o0 < objects; o0 += blockObjects) {
    const size_t nObj = std::min(blockObjects, objects - o0);
    for (size_t f0 = 0; f0 < features; f0 += blockFeatures) {
      const size_t nFeat = std::min(blockFeatures, features - f0);
      if (textsFrom != f0) {
        textsFrom = f0;
        featureTexts.clear();
        for (size_t f = 0; f < nFeat; ++f) featureTexts.emplace_back(static_cast<Integer>(f0 + f + 1));
      }
      for (size_t f = 0; f < nFeat; ++f) {
        const std::string* row = FValues[f0 + f].data() + o0;
        for (size_t k = 0; k < nObj; ++k) gathered[k * nFeat + f] = row[k];
      }
      for (size_t k = 0; k < nObj; ++k) {
        const NumberText object(static_cast<Integer>(o0 + k + 1));
        const std::string_view* values = gathered.data() + k * nFeat;
        for (size_t f = 0; f < nFeat; ++f)
          if (!values[f].empty()) lines.Add(featureTexts[f], object, values[f]);
      }
    }
  }
  lines.Flush();
  WriteLn(F, "#featend");
}

void TFeatureMatrix::Save(const std::string& fileName) {
  // Through a scratch file that then replaces the old file: a failure leaves the old file whole.
  detail::SaveTextFile(fileName, [this](TextFile& F) { SaveToOpenFile(F); });
}

// ---- Reading ----

struct TFeatureMatrix::FileReader {
  TFeatureMatrix& M;
  TextFile& F;
  bool FeatDefRead = false;  // a featdef section of version 1 was read completely

  // featdef: "n v"; for version 1, exactly 6 n property lines "i keyword value".
  void FeatDef(const std::string& Argument) {
    Integer pos = 1;
    const Integer n = detail::ReadDecimal(Argument, pos);
    if (detail::ReadDecimal(Argument, pos) != 1) return;
    if (n < 0 || n > MaxCount) throw RejectedFile();
    // Read the lines before making n features: a damaged count must not make features for
    // lines that are not there.
    struct PropLine {
      Integer Feature;
      std::string Text;
    };
    std::vector<PropLine> lines;
    for (Int64 k = 0; k < Int64(6) * n; ++k) {
      if (Eof(F)) throw RejectedFile();
      PropLine line;
      Read(F, line.Feature);
      ReadLn(F, line.Text);
      if (line.Feature < 1 || line.Feature > n) throw RejectedFile();
      lines.push_back(std::move(line));
    }
    FeatDefRead = false;
    M.DropAll();
    M.SizeFeatures(n);
    std::string keyword, value;
    for (const PropLine& line : lines) {
      SplitKeyword(line.Text, keyword, value);
      TFeatMatProps& p = *M.FProps[static_cast<size_t>(line.Feature - 1)];
      if (SameText(keyword, "fplFeatNum")) {
        p.FeatNum = StrToInt(value);
      } else if (SameText(keyword, "fplFeatName")) {
        p.FeatName = value;
      } else if (SameText(keyword, "fplFeatKind")) {
        const auto kind = std::find_if(KindNames.begin(), KindNames.end(),
                                       [&](const std::string& name) { return SameText(name, value); });
        if (kind == KindNames.end()) throw RejectedFile();
        p.FeatKind = static_cast<TFeatKind>(kind - KindNames.begin());
      } else if (SameText(keyword, "fplComment")) {
        p.Comment = value;
      } else if (SameText(keyword, "fplPresets")) {
        p.Presets = value;
      } else if (SameText(keyword, "fplSorted")) {
        p.Sorted = LowerCase(value) == "true";
      }
    }
    FeatDefRead = true;
  }

  // featvals: "F O", then "f o value" lines up to the end, an empty line or a "#" line. The
  // table of F x O cells is made only once the value lines read so far justify its size (a
  // damaged count must not make the reader allocate more than the file holds); values read
  // before that wait in a short list, all later ones go straight into their cells.
  void FeatVals(const std::string& Argument) {
    const size_t blank = Argument.find(' ');
    const Integer nFeat = StrToInt(Argument.substr(0, blank));
    const Integer nObj = StrToInt(blank == std::string::npos ? std::string() : Argument.substr(blank + 1));
    if (!FeatDefRead || nFeat != M.FNFeatures || nObj < 0 || nObj > MaxCount) throw RejectedFile();
    const Int64 cells = Int64(nFeat) * nObj;
    struct Value {
      Integer F, O;
      std::string Text;
    };
    std::vector<Value> waiting;
    Int64 count = 0;  // value lines read
    bool sized = false;
    const auto sizeWhenJustified = [&] {
      if (cells > std::max(MaxEmptyCells, CellsPerValue * count)) return;
      M.SizeObjects(nObj);
      sized = true;
      for (Value& v : waiting) M.Cell(v.F, v.O) = std::move(v.Text);
      std::vector<Value>().swap(waiting);
    };
    bool refused = false;  // a value line outside the counts: what came before it is kept
    try {
      sizeWhenJustified();
      std::string scratch;
      for (;;) {
        const std::string_view line = detail::ReadLnView(F, scratch);
        if (line.empty() || line[0] == '#') break;  // also the end of the file
        const ValueLine v = ParseValueLine(line);
        if (v.F < 1 || v.F > nFeat || v.O < 1 || v.O > nObj) {
          refused = true;
          break;
        }
        ++count;
        if (sized) {
          M.FValues[static_cast<size_t>(v.F - 1)][static_cast<size_t>(v.O - 1)].assign(v.Text);
        } else {
          waiting.push_back({static_cast<Integer>(v.F), static_cast<Integer>(v.O), std::string(v.Text)});
          sizeWhenJustified();
        }
      }
    } catch (...) {
      // A failure while reading keeps no values, as when the table is made at the end.
      if (sized) M.SizeObjects(0);
      throw;
    }
    if (!sized || refused) throw RejectedFile();
  }

  // Reads the sections; the result as LoadFromOpenFile gives it when nothing fails.
  Integer Run() {
    Integer result = -1;
    std::string line;
    while (!Eof(F)) {
      ReadLn(F, line);
      if (line.empty() || line[0] != '#') continue;
      const size_t blank = line.find(' ');
      const std::string keyword = blank == std::string::npos ? std::string() : line.substr(1, blank - 1);
      const std::string argument = blank == std::string::npos ? std::string() : StripLTBlanks(line.substr(blank + 1));
      switch (StringIx(keyword, false, {"featdef", "featvals", "featend"})) {
        case 1:
          result = 0;
          FeatDef(argument);
          break;
        case 2:
          result = 0;
          FeatVals(argument);
          return result;  // the values end the reading
        default:
          break;
      }
    }
    return result;
  }
};

Integer TFeatureMatrix::LoadFromOpenFile(TextFile& F) {
  DropAll();
  Integer result;
  try {
    result = FileReader{*this, F}.Run();
  } catch (const EInOutError&) {
    result = -2;
  } catch (const EConvertError&) {
    result = -2;
  } catch (const RejectedFile&) {
    result = -2;
  } catch (const std::bad_alloc&) {
    result = -2;
  }
  Changed();
  return result;
}

Integer TFeatureMatrix::Load(const std::string& fileName) {
  TextFile F;
  AssignFile(F, fileName);
  try {
    Reset(F);
  } catch (const EInOutError& e) {
    if (e.ErrorCode == 2 || e.ErrorCode == 3) return -1;  // file or path not found
    throw;
  }
  const Integer r = LoadFromOpenFile(F);
  CloseFile(F);
  return r != 0 ? r - 1 : 0;
}

}  // namespace vyr
