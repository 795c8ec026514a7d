// The feature matrix's text file: "#featdef" with six property lines per feature, "#featvals"
// with one line per non-empty value, "#featend".
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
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

// A feature or object number of a value line: as a decimal integer (leading blanks, an optional
// sign, digits), without wrapping: a number beyond the Integer range gives a value no matrix holds.
Int64 ReadIndex(const std::string& S, std::size_t& Pos) {
  const char* p = S.data() + Pos;
  const char* const end = S.data() + S.size();
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  Int64 v = 0;
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p)
    if (v <= TFeatureMatrix::MaxCount) v = v * 10 + (*p - '0');
  Pos = static_cast<std::size_t>(p - S.data());
  return negative ? -v : v;
}

// A file the writer cannot have produced.
struct RejectedFile {};

// A text as one line of the file: a line end inside would split the line and shift every line
// after it, so CR and LF are written as blanks. Texts without them (nearly all) are not copied.
bool IsLineEnd(char C) { return C == '\r' || C == '\n'; }

const std::string& OneLine(const std::string& S, std::string& Scratch) {
  if (std::none_of(S.begin(), S.end(), IsLineEnd)) return S;
  Scratch = S;
  std::replace_if(Scratch.begin(), Scratch.end(), IsLineEnd, ' ');
  return Scratch;
}

std::string OneLine(const std::string& S) {
  std::string scratch;
  return OneLine(S, scratch);
}

// Appends the decimal text of a feature or object number (1 .. MaxCount): the digits IntToStr
// gives, without making a string for each of millions of value lines.
void AppendIndex(std::string& Line, Integer N) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, N).ptr;
  Line.append(digits, end);
}

// The bounds of Text[From ..] without blanks at both ends, as StripLTBlanks gives them.
std::pair<std::size_t, std::size_t> TrimmedRange(const std::string& Text, std::size_t From) {
  const std::size_t first = Text.find_first_not_of(' ', From);
  if (first == std::string::npos) return {From, From};
  return {first, Text.find_last_not_of(' ') + 1};
}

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
  std::string line, object, scratch;
  for (Integer o = 1; o <= FNObjects; ++o) {
    object.assign(1, ' ');
    AppendIndex(object, o);
    object += ' ';
    for (Integer f = 1; f <= FNFeatures; ++f) {
      const std::string& value = FValues[static_cast<size_t>(f - 1)][static_cast<size_t>(o - 1)];
      if (value.empty()) continue;
      line.clear();
      AppendIndex(line, f);
      line.append(object).append(OneLine(value, scratch));
      WriteLn(F, line);
    }
  }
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
      std::string line;
      while (!Eof(F)) {
        ReadLn(F, line);
        if (line.empty() || line[0] == '#') break;
        std::size_t pos = 0;
        const Int64 f = ReadIndex(line, pos);
        const Int64 o = ReadIndex(line, pos);
        if (f < 1 || f > nFeat || o < 1 || o > nObj) {
          refused = true;
          break;
        }
        const auto [first, last] = TrimmedRange(line, pos);
        ++count;
        if (sized) {
          M.FValues[static_cast<size_t>(f - 1)][static_cast<size_t>(o - 1)].assign(line, first, last - first);
        } else {
          waiting.push_back({static_cast<Integer>(f), static_cast<Integer>(o), line.substr(first, last - first)});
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
