// The text form: its parser, and the conversions between the text and the binary form.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/convert/float_text.h"
#include "host/encoding/ansi_codepage.h"
#include "host/forms/form_values.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/streaming.h"

namespace vyr {

// Appends the line number to the message and keeps it for the caller.
EParserError::EParserError(const std::string& Msg, Integer Line)
    : Exception(Msg + " on line " + std::to_string(Line)), FLine(Line) {}

namespace {

// ---- Parser ----------------------------------------------------------------------------------------

// Token codes: a character stands for itself; these are the others.
enum : int { toEOF = -1, toSymbol = -2, toString = -3, toInteger = -4, toFloat = -5, toWString = -6 };

bool IsAlpha(int C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsDigit(int C) { return C >= '0' && C <= '9'; }
bool IsHex(int C) { return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }
// C | 0x20 lowercases a letter: 'F' gives 'f' - 'a' + 10 = 15. It is meaningful only for
// characters that IsHex accepts.
int HexValue(int C) { return IsDigit(C) ? C - '0' : (C | 0x20) - 'a' + 10; }

// Reads the text form from a stream through a window that grows only as far as one token needs.
class Parser {
 public:
  // Reads the first token at once, so Token() is valid right after construction.
  explicit Parser(TStream& Stream) : FStream(Stream) { NextToken(); }

  int Token() const { return FToken; }
  Integer Line() const { return FLine; }
  // The text of a symbol or number; the characters of an 8-bit string.
  const std::string& TokenString() const { return FText; }
  // The characters of a string token as UTF-16 (8-bit strings read as Windows-1252 code points).
  std::u16string TokenWideString() const {
    return FToken == toWString ? FWide : detail::AnsiToUtf16(FText);
  }
  char FloatType() const { return FFloatType; }

  // Every parser error goes through here and carries the line counted by SkipBlanks.
  [[noreturn]] void Error(const std::string& Message) const { throw EParserError(Message, FLine); }

  // Error never returns, so no case falls into the next; the default names the character, as in
  // "'=' expected".
  void CheckToken(int T) const {
    if (FToken == T) return;
    switch (T) {
      case toSymbol: Error("Identifier expected");
      case toString:
      case toWString: Error("String expected");
      case toInteger:
      case toFloat: Error("Number expected");
      default: Error(std::string("'") + static_cast<char>(T) + "' expected");
    }
  }
  bool TokenSymbolIs(const char* S) const { return FToken == toSymbol && SameText(FText, S); }
  void CheckTokenSymbol(const char* S) const {
    if (!TokenSymbolIs(S)) Error(std::string(S) + " expected");
  }

  // "$" with one to 16 hex digits is read as 64 bits and taken as signed, so "$FFFFFFFFFFFFFFFF"
  // gives -1. A decimal text holding '$', 'x' or 'X' is rejected even where TryStrToInt64 accepts
  // it.
  Int64 TokenInt() const {
    const std::string& t = FText;
    bool ok = !t.empty();
    Int64 v = 0;
    if (ok && t[0] == '$') {
      ok = t.size() > 1 && t.size() <= 17;
      std::uint64_t u = 0;
      for (size_t i = 1; ok && i < t.size(); ++i) u = (u << 4) | static_cast<unsigned>(HexValue(t[i]));
      v = static_cast<Int64>(u);
    } else {
      ok = TryStrToInt64(t, v) && t.find_first_of("$xX") == std::string::npos;
    }
    if (!ok) Error("'" + t + "' is not a valid integer value");
    return v;
  }

  Extended TokenFloat() const {
    std::string t = FText;
    // NextToken takes a trailing '.' into a float token, so "5." is read as "5.0".
    if (!t.empty() && t.back() == '.') t += '0';  // "5." is a number here
    Extended v = 0;
    if (TryDecimalTextToFloat(t, v)) return v;
    Error("'" + FText + "' is not a valid floating point value");
  }

  // A symbol followed by ".Name" parts (a component reference).
  std::string TokenComponentIdent() {
    CheckToken(toSymbol);
    while (At(FPos) == '.') {
      if (!IsAlpha(At(FPos + 1))) Error("Identifier expected");
      size_t p = FPos + 1;
      while (IsAlpha(At(p)) || IsDigit(At(p))) ++p;
      FText.append(FBuf, FPos, p - FPos);
      FPos = p;
    }
    return FText;
  }

  // The bytes of hexadecimal digit pairs up to the closing '}' (the current token is '{');
  // blanks may stand between pairs. The current token becomes '}'.
  std::string HexToBinary() {
    std::string out;
    for (;;) {
      SkipBlanks();
      const int c = At(FPos);
      if (c == '}') break;
      size_t pairs = 0;
      while (IsHex(At(FPos)) && IsHex(At(FPos + 1))) {
        out.push_back(static_cast<char>(HexValue(At(FPos)) * 16 + HexValue(At(FPos + 1))));
        FPos += 2;
        ++pairs;
      }
      if (pairs == 0) Error("Invalid binary value");
    }
    // The '}' becomes the current token; the caller's NextToken then moves past it.
    NextToken();
    return out;
  }

  // Compacts only between tokens, because the token scanners hold window positions that erasing
  // would move.
  int NextToken() {
    SkipBlanks();
    Compact();
    FText.clear();
    FFloatType = 0;
    const int c = At(FPos);
    if (c == kEnd) {
      FToken = toEOF;
    } else if (IsAlpha(c)) {
      size_t p = FPos + 1;
      while (IsAlpha(At(p)) || IsDigit(At(p))) ++p;
      FText.assign(FBuf, FPos, p - FPos);
      FPos = p;
      FToken = toSymbol;
    } else if (c == '#' || c == '\'') {
      ScanString();
    } else if (c == '$') {
      size_t p = FPos + 1;
      while (IsHex(At(p))) ++p;
      FText.assign(FBuf, FPos, p - FPos);
      FPos = p;
      FToken = toInteger;
    } else if (c == '-' || IsDigit(c)) {
      // A number starts with '-' or a digit. Any '.', 'e', 'E', '+' or '-' after the leading
      // digits makes it a float, as in "1.5e-3", and a c, d or s suffix does too: "5c" is a
      // currency float.
      size_t p = FPos + 1;
      while (IsDigit(At(p))) ++p;
      FToken = toInteger;
      for (int d = At(p); IsDigit(d) || d == '.' || d == 'e' || d == 'E' || d == '+' || d == '-'; d = At(++p))
        FToken = toFloat;
      FText.assign(FBuf, FPos, p - FPos);
      const int suffix = At(p);
      if (suffix == 'c' || suffix == 'C' || suffix == 'd' || suffix == 'D' || suffix == 's' || suffix == 'S') {
        FToken = toFloat;
        FFloatType = static_cast<char>(suffix);
        ++p;
      }
      FPos = p;
    } else {
      FToken = c;
      ++FPos;
    }
    return FToken;
  }

 private:
  // At returns bytes as 0 to 255, so -1 cannot be mistaken for input.
  static constexpr int kEnd = -1;

  // The byte at index I of the window, reading more as needed; kEnd past the end of the input.
  int At(size_t I) {
    while (I >= FBuf.size()) {
      if (FEof) return kEnd;
      const size_t old = FBuf.size();
      FBuf.resize(old + kChunk);
      const Integer got = FStream.Read(FBuf.data() + old, static_cast<Integer>(kChunk));
      FBuf.resize(old + static_cast<size_t>(got > 0 ? got : 0));
      if (got <= 0) FEof = true;
    }
    return static_cast<unsigned char>(FBuf[I]);
  }
  // Drops what lies before the current position once enough has gathered.
  void Compact() {
    // Called once 64 KiB have been used, so the window holds at most the unused bytes and the
    // current token.
    if (FPos >= kChunk) {
      FBuf.erase(0, FPos);
      FPos = 0;
    }
  }
  void SkipBlanks() {
    for (;;) {
      const int c = At(FPos);
      // Every byte up to ' ', control characters included, counts as a blank; only '\n' advances
      // the line count.
      if (c == kEnd || c > ' ') return;
      if (c == '\n') ++FLine;
      ++FPos;
    }
  }

  // 'quoted' parts ('' for a quote) and #nnn / #$hh characters, without blanks between them.
  // A character above 127 given by number makes the string a wide one, whose numbers are UTF-16
  // code units, as on the platform; its quoted characters are the Windows-1252 ones of the text.
  void ScanString() {
    std::string narrow;
    std::u16string wide;
    bool isWide = false;
    for (;;) {
      const int c = At(FPos);
      if (c == '#') {
        ++FPos;
        // A number is decimal, or hex after '$'. Checking after each digit stops anything above
        // 0xFFFF before it can overflow; #300 gives a wide string.
        unsigned v = 0;
        bool any = false;
        const bool hex = At(FPos) == '$';
        if (hex) ++FPos;
        for (int d = At(FPos); hex ? IsHex(d) : IsDigit(d); d = At(++FPos)) {
          v = hex ? v * 16 + static_cast<unsigned>(HexValue(d)) : v * 10 + static_cast<unsigned>(d - '0');
          any = true;
          if (v > 0xFFFF) Error("Invalid string constant");
        }
        if (!any) Error("Invalid string constant");
        if (v > 127) isWide = true;
        // Both forms are built the whole way, and isWide picks one at the end.
        narrow.push_back(static_cast<char>(v));
        wide.push_back(static_cast<char16_t>(v));
      } else if (c == '\'') {
        ++FPos;
        for (;;) {
          const int d = At(FPos);
          // A quoted part must close on its line.
          if (d == kEnd || d == '\n' || d == '\r') Error("Invalid string constant");
          ++FPos;
          if (d == '\'' && At(FPos) != '\'') break;
          // The doubled quote is skipped, so "'It''s'" gives It's.
          if (d == '\'') ++FPos;
          narrow.push_back(static_cast<char>(d));
          const char16_t u = detail::AnsiCodePoint(static_cast<unsigned>(d));
          // A byte that AnsiCodePoint maps to 0 keeps its own value, except byte 0 itself.
          wide.push_back(u != 0 || d == 0 ? u : static_cast<char16_t>(d));
        }
      } else {
        break;
      }
    }
    if (isWide) {
      FWide = std::move(wide);
      FToken = toWString;
    } else {
      FText = std::move(narrow);
      FToken = toString;
    }
  }

  // kChunk is both the read size and the compaction threshold.
  static constexpr size_t kChunk = 1 << 16;
  TStream& FStream;
  std::string FBuf;
  size_t FPos = 0;
  bool FEof = false;
  int FToken = toEOF;
  std::string FText;
  std::u16string FWide;
  char FFloatType = 0;
  Integer FLine = 1;
};

// ---- Text to binary --------------------------------------------------------------------------------

class TextToBinary {
 public:
  TextToBinary(TStream& Input, TStream& Output) : FParser(Input), FWriter(Output) {}

  // Writes the signature, converts one root object with its children, then flushes what the writer
  // buffered.
  void Run() {
    FWriter.WriteSignature();
    ConvertObject();
    FWriter.FlushBuffer();
  }

 private:
  // One depth count covers objects, values and collection items, so input nested past
  // MaxFormNesting ends in a parser error.
  void Enter() {
    if (++FDepth > MaxFormNesting) FParser.Error("Form nested too deeply");
  }
  void Leave() { --FDepth; }

  // Turns an optional "[n]" into n; without one it gives -1, which callers read as no position.
  Integer ConvertOrderModifier() {
    Integer result = -1;
    if (FParser.Token() == '[') {
      FParser.NextToken();
      FParser.CheckToken(toInteger);
      const Int64 v = FParser.TokenInt();
      if (v < 0 || v > INT32_MAX) FParser.Error("Invalid order value");
      result = static_cast<Integer>(v);
      FParser.NextToken();
      FParser.CheckToken(']');
      FParser.NextToken();
    }
    return result;
  }

  void ConvertHeader(bool IsInherited, bool IsInline) {
    FParser.CheckToken(toSymbol);
    std::string className = FParser.TokenString();
    Integer classLine = FParser.Line();
    std::string objectName;
    // With "Name: Class" the first symbol is the object name; a lone symbol is the class, and the
    // object name stays empty.
    if (FParser.NextToken() == ':') {
      FParser.NextToken();
      FParser.CheckToken(toSymbol);
      objectName = className;
      className = FParser.TokenString();
      classLine = FParser.Line();
      FParser.NextToken();
    }
    // A length byte of 240 or more would read as the prefix of an object header.
    if (className.size() >= 0xF0) throw EParserError("Class name too long", classLine);
    if (objectName.size() > 255) throw EParserError("Name too long", classLine);
    TFilerFlags flags = 0;
    const Integer position = ConvertOrderModifier();
    if (IsInherited) flags |= FilerFlag(ffInherited);
    if (IsInline) flags |= FilerFlag(ffInline);
    if (position >= 0) flags |= FilerFlag(ffChildPos);
    // The order value is written only when the ffChildPos flag is set.
    FWriter.WritePrefix(flags, position);
    FWriter.WriteStr(className);
    FWriter.WriteStr(objectName);
  }

  void ConvertProperty() {
    FParser.CheckToken(toSymbol);
    std::string name = FParser.TokenString();
    FParser.NextToken();
    // The parts come as separate tokens, so blanks may stand around the dots here, unlike in
    // TokenComponentIdent.
    while (FParser.Token() == '.') {
      FParser.NextToken();
      FParser.CheckToken(toSymbol);
      name += '.';
      name += FParser.TokenString();
      FParser.NextToken();
    }
    // Longer names are rejected before writing.
    if (name.size() > 255) FParser.Error("Name too long");
    FWriter.WriteStr(name);
    FParser.CheckToken('=');
    FParser.NextToken();
    ConvertValue();
  }

  // Strings joined by '+'; wide as soon as one part is.
  void ConvertString() {
    // The narrow text stops growing once one part is wide, and then only the UTF-16 text is
    // written.
    bool wide = FParser.Token() == toWString;
    std::string narrow = FParser.TokenString();
    std::u16string w = FParser.TokenWideString();
    while (FParser.NextToken() == '+') {
      FParser.NextToken();
      // Any other token raises the "String expected" error through CheckToken.
      if (FParser.Token() != toString && FParser.Token() != toWString) FParser.CheckToken(toString);
      if (FParser.Token() == toWString && !wide) wide = true;
      w += FParser.TokenWideString();
      if (!wide) narrow += FParser.TokenString();
    }
    if (wide) FWriter.WriteWideString(w);
    else FWriter.WriteString(narrow);
  }

  void ConvertValue() {
    Enter();
    const int token = FParser.Token();
    if (token == toString || token == toWString) {
      // ConvertString has already read the token after the last part, so this path returns without
      // the final NextToken.
      ConvertString();
      Leave();
      return;
    }
    switch (token) {
      case toSymbol: {
        // Dotted references such as "Form1.Button1" are written as one identifier.
        const std::string ident = FParser.TokenComponentIdent();
        if (ident.size() > 255) FParser.Error("Name too long");
        FWriter.WriteIdent(ident);
        break;
      }
      case toInteger: FWriter.WriteInteger(FParser.TokenInt()); break;
      case toFloat: {
        const Extended v = FParser.TokenFloat();
        // The suffix picks the binary kind: s single, c currency, d date, none extended.
        switch (FParser.FloatType()) {
          case 's':
          case 'S': FWriter.WriteSingle(detail::NarrowFloat<Single>(v)); break;
          case 'c':
          case 'C': {
            // The text gives the currency's 64-bit count of ten-thousandths, written with 15
            // digits: a count near the ends of the range may read back just beyond them.
            const Extended r = std::nearbyint(v);
            // The count is rounded first; a value outside ±1e19 is rejected and one just past the
            // 64-bit range is clamped, so "12345c" gives a count of 12345.
            if (!(r > -1e19L && r < 1e19L)) FParser.Error("Invalid currency value");
            const Int64 scaled = r >= 9223372036854775807.0L    ? INT64_MAX
                                 : r <= -9223372036854775808.0L ? INT64_MIN
                                                                : static_cast<Int64>(r);
            FWriter.WriteCurrency(Currency::FromScaled(scaled));
            break;
          }
          case 'd':
          case 'D': FWriter.WriteDate(detail::NarrowFloat<Double>(v)); break;
          default: FWriter.WriteFloat(v);
        }
        break;
      }
      case '[':
        FParser.NextToken();
        FWriter.WriteValue(vaSet);
        // Each element, symbol or integer, is written as a string; the empty string ends the set,
        // so "[]" writes only that.
        if (FParser.Token() != ']')
          for (;;) {
            if (FParser.Token() != toInteger) FParser.CheckToken(toSymbol);
            if (FParser.TokenString().size() > 255) FParser.Error("Name too long");
            FWriter.WriteStr(FParser.TokenString());
            if (FParser.NextToken() == ']') break;
            FParser.CheckToken(',');
            FParser.NextToken();
          }
        FWriter.WriteStr("");
        break;
      case '(':
        FParser.NextToken();
        FWriter.WriteListBegin();
        while (FParser.Token() != ')') {
          // Null is written as the end of a list: inside one it would end it.
          if (FParser.TokenSymbolIs("Null")) FParser.Error("Invalid property value");
          ConvertValue();
        }
        FWriter.WriteListEnd();
        break;
      // The token after the '}' is read by the NextToken below.
      case '{': {
        const std::string bytes = FParser.HexToBinary();
        FWriter.WriteBinary(bytes.data(), static_cast<Integer>(bytes.size()));
        break;
      }
      case '<':
        FParser.NextToken();
        FWriter.WriteValue(vaCollection);
        while (FParser.Token() != '>') {
          FParser.CheckTokenSymbol("item");
          FParser.NextToken();
          // An item's "[n]" is written as an integer just before its property list.
          const Integer order = ConvertOrderModifier();
          if (order != -1) FWriter.WriteInteger(order);
          FWriter.WriteListBegin();
          Enter();
          while (!FParser.TokenSymbolIs("end")) ConvertProperty();
          Leave();
          FWriter.WriteListEnd();
          FParser.NextToken();
        }
        FWriter.WriteListEnd();
        break;
      default: FParser.Error("Invalid property value");
    }
    // Every branch above leaves the token on its closing character or last part, and this reads
    // past it.
    FParser.NextToken();
    Leave();
  }

  void ConvertObject() {
    Enter();
    bool isInherited = false, isInline = false;
    if (FParser.TokenSymbolIs("INHERITED")) isInherited = true;
    else if (FParser.TokenSymbolIs("INLINE")) isInline = true;
    else FParser.CheckTokenSymbol("OBJECT");
    FParser.NextToken();
    ConvertHeader(isInherited, isInline);
    // Properties end at END or at a child's keyword, ignoring case, so a property cannot be named
    // OBJECT, INHERITED, INLINE or END.
    while (!FParser.TokenSymbolIs("END") && !FParser.TokenSymbolIs("OBJECT") && !FParser.TokenSymbolIs("INHERITED") &&
           !FParser.TokenSymbolIs("INLINE"))
      ConvertProperty();
    // One list end closes the properties and another the children, so an object with neither still
    // writes two.
    FWriter.WriteListEnd();
    while (!FParser.TokenSymbolIs("END")) ConvertObject();
    FWriter.WriteListEnd();
    FParser.NextToken();
    Leave();
  }

  Parser FParser;
  TWriter FWriter;
  Integer FDepth = 0;
};

// ---- Binary to text --------------------------------------------------------------------------------

class BinaryToText {
 public:
  BinaryToText(TStream& Input, TStream& Output) : FReader(Input), FOutput(Output) {}

  void Run() {
    FReader.ReadSignature();
    ConvertObject();
    Flush();
  }

 private:
  // kLineLength is the characters per string line and kBytesPerLine the bytes per binary line.
  static constexpr Integer kLineLength = 64;
  static constexpr Integer kBytesPerLine = 32;

  // Gathers the output and writes it to the stream in blocks of at least 64 KiB; Flush writes the
  // rest.
  void Put(const char* S, size_t N) {
    FOut.append(S, N);
    if (FOut.size() >= (1u << 16)) Flush();
  }
  void Put(const std::string& S) { Put(S.data(), S.size()); }
  void Put(char C) { Put(&C, 1); }
  void Flush() {
    if (!FOut.empty()) FOutput.WriteBuffer(FOut.data(), static_cast<Integer>(FOut.size()));
    FOut.clear();
  }
  // Two spaces per nesting level.
  void Indent() {
    for (Integer i = 0; i < FNesting; ++i) Put("  ", 2);
  }
  void NewLine() {
    Put("\r\n", 2);
    Indent();
  }
  void Enter() {
    if (++FDepth > MaxFormNesting) throw EReadError("Form nested too deeply");
  }
  void Leave() { --FDepth; }
  // Names the object and property being read when the bad value kind appears.
  [[noreturn]] void BadValue(TValueType V) {
    throw EReadError("Error reading " + FObjectName + "." + FPropName + ": Invalid value kind " +
                     std::to_string(static_cast<int>(V)));
  }

  // Writes '.' as the decimal point, the form that NextToken scans for a float.
  static std::string Float(Extended V) { return detail::GeneralFloatText(V, '.'); }

  void ConvertHeader() {
    TFilerFlags flags;
    Integer position;
    FReader.ReadPrefix(flags, position);
    const std::string className = FReader.ReadStr();
    FObjectName = FReader.ReadStr();
    Indent();
    if (flags & FilerFlag(ffInherited)) Put("inherited ");
    else if (flags & FilerFlag(ffInline)) Put("inline ");
    else Put("object ");
    // An unnamed object is written without "Name: ", and error messages then use the class name.
    if (!FObjectName.empty()) {
      Put(FObjectName);
      Put(": ");
    }
    Put(className);
    if (flags & FilerFlag(ffChildPos)) {
      Put(" [");
      Put(std::to_string(position));
      Put("]");
    }
    if (FObjectName.empty()) FObjectName = className;
    Put("\r\n", 2);
  }

  void ConvertBinary() {
    const std::vector<Byte> bytes = FReader.ReadBinary();
    static const char kHex[] = "0123456789ABCDEF";
    Put('{');
    ++FNesting;
    // Fewer than 32 bytes stay on the brace's line; 32 or more put each group of 32 on its own
    // indented line, so 40 bytes give lines of 64 and 16 hex digits.
    const bool multiLine = bytes.size() >= kBytesPerLine;
    size_t i = 0;
    while (i < bytes.size()) {
      if (multiLine) NewLine();
      const size_t n = std::min<size_t>(kBytesPerLine, bytes.size() - i);
      char line[2 * kBytesPerLine];
      for (size_t k = 0; k < n; ++k) {
        line[2 * k] = kHex[bytes[i + k] >> 4];
        line[2 * k + 1] = kHex[bytes[i + k] & 15];
      }
      Put(line, 2 * n);
      i += n;
    }
    --FNesting;
    Put('}');
  }

  // The platform's string layout: printable runs quoted, other characters as #n, and a " +"
  // line break every 64 characters of a long string. Units holds bytes (8-bit strings) or
  // UTF-16 code units (wide strings, where everything above 127 is numbered).
  template <class S>
  void ConvertString(const S& Units, bool Wide) {
    const Integer L = static_cast<Integer>(Units.size());
    // An empty string is written as ''.
    if (L == 0) {
      Put("''", 2);
      return;
    }
    auto unit = [&](Integer I) -> unsigned {
      if constexpr (sizeof(typename S::value_type) == 1) return static_cast<unsigned char>(Units[I]);
      else return static_cast<unsigned>(Units[I]);
    };
    auto plain = [&](unsigned U) { return U >= ' ' && U != '\'' && (!Wide || U <= 127); };
    ++FNesting;
    // K marks where the current output line starts; strings longer than 64 characters begin on a
    // new line.
    if (L > kLineLength) NewLine();
    Integer I = 0, K = 0;
    do {
      bool lineBreak = false;
      // A plain run stops at a character that must be numbered or when 64 characters have been
      // written on the line; "It's" gives 'It'#39's'.
      if (plain(unit(I))) {
        const Integer J = I;
        do ++I;
        while (I < L && plain(unit(I)) && (I - K) < kLineLength);
        if ((I - K) >= kLineLength) lineBreak = true;
        Put('\'');
        for (Integer k = J; k < I; ++k) Put(static_cast<char>(unit(k)));
        Put('\'');
      } else {
        Put('#');
        Put(std::to_string(unit(I)));
        ++I;
        if ((I - K) >= kLineLength) lineBreak = true;
      }
      // Breaks only when characters remain, so the last line never ends in " +".
      if (lineBreak && I < L) {
        Put(" +", 2);
        NewLine();
        K = I;
      }
    } while (I < L);
    --FNesting;
  }

  void ConvertValue() {
    Enter();
    // NextValue only looks at the kind: list, set and collection read their marker with ReadValue
    // here, while the other reads consume it themselves.
    const TValueType next = FReader.NextValue();
    switch (next) {
      case vaList:
        FReader.ReadValue();
        Put('(');
        ++FNesting;
        while (!FReader.EndOfList()) {
          NewLine();
          ConvertValue();
        }
        FReader.ReadListEnd();
        --FNesting;
        Put(')');
        break;
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64: Put(std::to_string(FReader.ReadInt64())); break;
      case vaExtended:
      case vaDouble: Put(Float(FReader.ReadFloat())); break;
      case vaSingle: Put(Float(FReader.ReadSingle()) + "s"); break;
      // The currency is written as its scaled count with the c suffix, which the text parser reads
      // back as that same count.
      case vaCurrency: Put(Float(static_cast<Extended>(FReader.ReadCurrency().Scaled())) + "c"); break;
      case vaDate: Put(Float(FReader.ReadDate()) + "d"); break;
      case vaWString:
      case vaUTF8String: ConvertString(FReader.ReadWideString(), true); break;
      case vaString:
      case vaLString: ConvertString(FReader.ReadString(), false); break;
      case vaIdent:
      case vaFalse:
      case vaTrue:
      case vaNil:
      // Identifiers, booleans, nil and null are all written as their names.
      case vaNull: Put(FReader.ReadIdent()); break;
      case vaBinary: ConvertBinary(); break;
      case vaSet: {
        FReader.ReadValue();
        Put('[');
        for (Integer i = 0;; ++i) {
          const std::string s = FReader.ReadStr();
          if (s.empty()) break;
          if (i > 0) Put(", ", 2);
          Put(s);
        }
        Put(']');
        break;
      }
      case vaCollection:
        FReader.ReadValue();
        Put('<');
        ++FNesting;
        while (!FReader.EndOfList()) {
          NewLine();
          Put("item");
          const TValueType v = FReader.NextValue();
          // An integer before the item's list is its order and is written as "[n]".
          if (v == vaInt8 || v == vaInt16 || v == vaInt32) {
            Put(" [");
            ConvertValue();
            Put(']');
          }
          Put("\r\n", 2);
          FReader.CheckValue(vaList);
          ++FNesting;
          while (!FReader.EndOfList()) ConvertProperty();
          FReader.ReadListEnd();
          --FNesting;
          Indent();
          Put("end");
        }
        FReader.ReadListEnd();
        --FNesting;
        Put('>');
        break;
      default: BadValue(next);
    }
    Leave();
  }

  void ConvertProperty() {
    Indent();
    // The name is kept for BadValue messages.
    FPropName = FReader.ReadStr();
    Put(FPropName);
    Put(" = ");
    ConvertValue();
    Put("\r\n", 2);
  }

  void ConvertObject() {
    Enter();
    ConvertHeader();
    ++FNesting;
    while (!FReader.EndOfList()) ConvertProperty();
    FReader.ReadListEnd();
    while (!FReader.EndOfList()) ConvertObject();
    FReader.ReadListEnd();
    --FNesting;
    Indent();
    Put("end\r\n");
    Leave();
  }

  TReader FReader;
  TStream& FOutput;
  std::string FOut;
  std::string FObjectName;
  std::string FPropName;
  Integer FNesting = 0;
  Integer FDepth = 0;
};

}  // namespace

void ObjectTextToBinary(TStream& Input, TStream& Output) { TextToBinary(Input, Output).Run(); }

void ObjectBinaryToText(TStream& Input, TStream& Output) { BinaryToText(Input, Output).Run(); }

}  // namespace vyr
