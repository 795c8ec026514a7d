// TReader: the binary form read from a stream into components.
#include <algorithm>
#include <cstring>

#include "host/encoding/ansi_codepage.h"
#include "host/forms/form_values.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr {

// Holds the buffered reading and the error and nesting state shared by every TReader method.
// Unread bytes are Buf[Pos, End), each read goes through Fill, and Fail marks the stream Broken
// before throwing.
class TReader::Impl {
 public:
  // The buffer size is clamped to between 16 bytes and 1 MiB: 0 gives 16, and 4 MiB gives 1 MiB.
  Impl(TStream& S, Integer BufSize)
      : Stream(S), Buf(static_cast<size_t>(std::clamp<Integer>(BufSize, 16, 1 << 20))) {}

  TStream& Stream;
  std::vector<Byte> Buf;
  size_t Pos = 0;
  size_t End = 0;
  // The stream ended early or held something that cannot be stepped over: no error after this
  // one is offered to OnError.
  bool Broken = false;
  // Tracks current nesting of components and skipped values; it is kept by Level and bounded by
  // MaxFormNesting.
  Integer Depth = 0;
  std::vector<TComponent*> Loaded;  // components read, for Loaded()

  [[noreturn]] void Fail(const std::string& Message) {
    Broken = true;
    throw EReadError(Message);
  }
  [[noreturn]] void ReadFailed() { Fail("Stream read error"); }

  // At least one byte in the buffer, or false at the end of the stream.
  bool Fill() {
    // Refills only when the buffer is empty, so Peek can look at the same byte repeatedly without
    // consuming it. A Read result of zero or less means the stream has ended.
    if (Pos < End) return true;
    Pos = End = 0;
    const Integer got = Stream.Read(Buf.data(), static_cast<Integer>(Buf.size()));
    if (got <= 0) return false;
    End = static_cast<size_t>(got);
    return true;
  }
  Byte Peek() {
    if (!Fill()) ReadFailed();
    return Buf[Pos];
  }
  Byte Byte1() {
    if (!Fill()) ReadFailed();
    return Buf[Pos++];
  }
  void Bytes(void* Out, size_t Count) {
    auto* out = static_cast<Byte*>(Out);
    while (Count > 0) {
      if (!Fill()) ReadFailed();
      // One copy may span several refills. If the stream ends midway, the bytes already copied
      // stay in Out and the read fails.
      const size_t k = std::min(Count, End - Pos);
      std::memcpy(out, Buf.data() + Pos, k);
      Pos += k;
      out += k;
      Count -= k;
    }
  }
  // Count bytes appended to Out as they arrive: nothing is reserved from the count itself.
  void Append(std::string& Out, Int64 Count) {
    while (Count > 0) {
      if (Pos < End) {
        const size_t k = static_cast<size_t>(std::min<Int64>(Count, static_cast<Int64>(End - Pos)));
        Out.append(reinterpret_cast<const char*>(Buf.data() + Pos), k);
        Pos += k;
        Count -= static_cast<Int64>(k);
        continue;
      }
      // Counts below the buffer size go through the buffer. Larger ones are read directly in
      // pieces of at most 64 KiB, so a huge count from a damaged stream grows Out only as data
      // actually arrives.
      if (Count < static_cast<Int64>(Buf.size())) {
        if (!Fill()) ReadFailed();
        continue;
      }
      // Large runs go straight from the stream, a bounded piece at a time.
      const Integer piece = static_cast<Integer>(std::min<Int64>(Count, 1 << 16));
      const size_t old = Out.size();
      Out.resize(old + static_cast<size_t>(piece));
      const Integer got = Stream.Read(Out.data() + old, piece);
      if (got <= 0) {
        Out.resize(old);
        ReadFailed();
      }
      // A short read keeps only the bytes received, and the loop asks again for the rest.
      Out.resize(old + static_cast<size_t>(got));
      Count -= got;
    }
  }
  template <class T>
  T Little() {
    Byte b[sizeof(T)];
    Bytes(b, sizeof(T));
    std::make_unsigned_t<T> v = 0;
    // Assembled little-endian regardless of host order, through the unsigned type, so the sign
    // comes only from the final cast: bytes FF FF read as int16 give -1.
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::make_unsigned_t<T>>(b[i]) << (8 * i);
    return static_cast<T>(v);
  }
  // Steps over Count bytes without keeping them.
  void Skip(Int64 Count) {
    while (Count > 0) {
      if (!Fill()) ReadFailed();
      const size_t k = static_cast<size_t>(std::min<Int64>(Count, static_cast<Int64>(End - Pos)));
      Pos += k;
      Count -= static_cast<Int64>(k);
    }
  }
  Single SingleBits() {
    const std::uint32_t bits = Little<std::uint32_t>();
    Single v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  Double DoubleBits() {
    const std::uint64_t bits = Little<std::uint64_t>();
    Double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  Int64 Count32() {
    const std::int32_t n = Little<std::int32_t>();
    // A negative length leaves the following bytes impossible to locate, so it is a format error
    // that marks the stream broken.
    if (n < 0) Fail("Invalid stream format");
    return n;
  }
  // One level deeper for as long as it lives, so that an error (stepped over by OnError) does
  // not leave the count behind.
  class Level {
   public:
    explicit Level(Impl& I) : FI(I) {
      // The constructor undoes its own increment before failing, because a constructor that throws
      // never runs its destructor.
      if (++FI.Depth > MaxFormNesting) {
        --FI.Depth;
        FI.Fail("Form nested too deeply");
      }
    }
    ~Level() { --FI.Depth; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

   private:
    Impl& FI;
  };
};

namespace {

// Gives the name used in error messages: the component's name when it has one, otherwise the class
// name.
std::string ObjectName(const TPersistent& Obj) {
  if (const auto* c = dynamic_cast<const TComponent*>(&Obj))
    if (!c->Name().empty()) return c->Name();
  return Obj.ClassName();
}

bool IsValidIdent(const std::string& S) {
  if (S.empty()) return false;
  // Only ASCII letters, underscore and, after the first character, digits are allowed: 'Button1'
  // passes, while '1Button' and 'Font.Size' do not.
  auto alpha = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!alpha(static_cast<unsigned char>(S[0]))) return false;
  for (unsigned char c : S)
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

bool IsIntegerKind(TValueType V) { return V == vaInt8 || V == vaInt16 || V == vaInt32 || V == vaInt64; }
bool IsStringKind(TValueType V) { return V == vaString || V == vaLString || V == vaWString || V == vaUTF8String; }
bool IsIdentKind(TValueType V) { return V == vaIdent || V == vaFalse || V == vaTrue || V == vaNil || V == vaNull; }
bool IsFloatKind(TValueType V) {
  return V == vaExtended || V == vaDouble || V == vaSingle || V == vaCurrency || V == vaDate || IsIntegerKind(V);
}

// Unlike Fail, this does not mark the stream broken. Callers step over the offending value first,
// so reading can continue if OnError handles the error.
[[noreturn]] void InvalidValue() { throw EReadError("Invalid property value"); }

}  // namespace

TReader::TReader(TStream& Stream, Integer BufSize) : TFiler(Stream), FImpl(std::make_unique<Impl>(Stream, BufSize)) {}

TReader::~TReader() {
  // Hand back what was buffered but not used.
  if (FImpl->End > FImpl->Pos) {
    try {
      FStream.Seek(-static_cast<Int64>(FImpl->End - FImpl->Pos), soCurrent);
    } catch (...) {
    }
  }
}

// ---- Values --------------------------------------------------------------------------------------

TValueType TReader::NextValue() { return static_cast<TValueType>(FImpl->Peek()); }
TValueType TReader::ReadValue() { return static_cast<TValueType>(FImpl->Byte1()); }

void TReader::CheckValue(TValueType Value) {
  // The mismatched value is skipped whole before the error, so the stream stays positioned at the
  // next item.
  if (NextValue() != Value) {
    SkipValue();
    InvalidValue();
  }
  ReadValue();
}

bool TReader::EndOfList() { return NextValue() == vaNull; }
void TReader::ReadListBegin() { CheckValue(vaList); }
void TReader::ReadListEnd() {
  // A missing list end cannot be stepped over, so this is treated as a broken stream rather than a
  // skippable value.
  if (ReadValue() != vaNull) FImpl->Fail("Invalid stream format");
}

void TReader::ReadSignature() {
  char sig[4];
  FImpl->Bytes(sig, 4);
  if (std::memcmp(sig, "TPF0", 4) != 0) FImpl->Fail("Invalid stream format");
}

void TReader::ReadPrefix(TFilerFlags& Flags, Integer& ChildPos) {
  Flags = 0;
  ChildPos = 0;
  const Byte b = FImpl->Peek();
  // A byte with high nibble F is a prefix carrying flags in its low nibble; any other byte is left
  // for the class name. With the child-position flag, an Int8, Int16 or Int32 must follow, and any
  // other tag is a format error.
  if ((b & 0xF0) == 0xF0) {
    FImpl->Byte1();
    Flags = static_cast<TFilerFlags>(b & 0x0F);
    if (Flags & FilerFlag(ffChildPos)) {
      if (!IsIntegerKind(NextValue()) || NextValue() == vaInt64) FImpl->Fail("Invalid stream format");
      ChildPos = ReadInteger();
    }
  }
}

// Reads a length byte followed by up to 255 bytes; length 0 gives the empty string that ends a
// set.
std::string TReader::ReadStr() {
  const Byte n = FImpl->Byte1();
  std::string s(n, '\0');
  FImpl->Bytes(s.data(), n);
  return s;
}

Integer TReader::ReadInteger() {
  switch (NextValue()) {
    // Each payload is sign-extended, so vaInt8 with byte FF gives -1. Int64 is not accepted here:
    // it is stepped over and rejected.
    case vaInt8: ReadValue(); return FImpl->Little<std::int8_t>();
    case vaInt16: ReadValue(); return FImpl->Little<std::int16_t>();
    case vaInt32: ReadValue(); return FImpl->Little<std::int32_t>();
    default: SkipValue(); InvalidValue();
  }
}

Int64 TReader::ReadInt64() {
  if (NextValue() == vaInt64) {
    ReadValue();
    return FImpl->Little<std::int64_t>();
  }
  return ReadInteger();
}

Extended TReader::ReadFloat() {
  switch (NextValue()) {
    case vaExtended: {
      ReadValue();
      unsigned char b[10];
      FImpl->Bytes(b, 10);
      return detail::DecodeExtended(b);
    }
    case vaDouble: return ReadDouble();
    case vaSingle: return ReadSingle();
    case vaDate: return ReadDate();
    // Currency is stored scaled by 10000, so a scaled value of 12345 reads as 1.2345.
    case vaCurrency: return static_cast<Extended>(ReadCurrency().Scaled()) / 10000;
    // Anything else must be an integer; ReadInt64 skips and rejects every other tag.
    default: return static_cast<Extended>(ReadInt64());
  }
}

Single TReader::ReadSingle() {
  CheckValue(vaSingle);
  return FImpl->SingleBits();
}

Double TReader::ReadDouble() {
  CheckValue(vaDouble);
  return FImpl->DoubleBits();
}

Currency TReader::ReadCurrency() {
  CheckValue(vaCurrency);
  return Currency::FromScaled(FImpl->Little<std::int64_t>());
}

Double TReader::ReadDate() {
  CheckValue(vaDate);
  return FImpl->DoubleBits();
}

std::u16string TReader::ReadWideString() {
  switch (NextValue()) {
    case vaWString: {
      ReadValue();
      // The count is in UTF-16 units, so n units take 2n bytes, low byte first: 41 00 is u'A'.
      // Append either delivers all 2n bytes or throws, so the loop stays within bytes.
      const Int64 n = FImpl->Count32();
      std::string bytes;
      FImpl->Append(bytes, n * 2);
      std::u16string s(static_cast<size_t>(n), u'\0');
      for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(static_cast<Byte>(bytes[2 * i]) | (static_cast<Byte>(bytes[2 * i + 1]) << 8));
      return s;
    }
    case vaUTF8String: {
      ReadValue();
      std::string bytes;
      FImpl->Append(bytes, FImpl->Count32());
      return detail::Utf8ToUtf16(bytes);
    }
    // Other kinds go through ReadString and the ANSI code page. The two methods never loop,
    // because each forwards only kinds the other reads directly.
    default: return detail::AnsiToUtf16(ReadString());
  }
}

std::string TReader::ReadString() {
  switch (NextValue()) {
    case vaString: {
      ReadValue();
      return ReadStr();
    }
    case vaLString: {
      ReadValue();
      std::string s;
      FImpl->Append(s, FImpl->Count32());
      return s;
    }
    case vaWString:
    // Wide kinds are read as UTF-16 and then narrowed to the ANSI code page.
    case vaUTF8String: return detail::Utf16ToAnsi(ReadWideString());
    default: SkipValue(); InvalidValue();
  }
}

std::string TReader::ReadIdent() {
  switch (NextValue()) {
    case vaIdent: ReadValue(); return ReadStr();
    case vaFalse: ReadValue(); return "False";
    case vaTrue: ReadValue(); return "True";
    case vaNil: ReadValue(); return "nil";
    case vaNull: ReadValue(); return "Null";
    default: SkipValue(); InvalidValue();
  }
}

Boolean TReader::ReadBoolean() {
  const TValueType v = NextValue();
  if (v != vaTrue && v != vaFalse) {
    SkipValue();
    InvalidValue();
  }
  return ReadValue() == vaTrue;
}

Char TReader::ReadChar() {
  if (!IsStringKind(NextValue())) {
    SkipValue();
    InvalidValue();
  }
  const std::string s = ReadString();
  // Wide strings are narrowed first, so the length test applies to the ANSI result. An empty or
  // longer string is rejected after it has been consumed.
  if (s.size() != 1) InvalidValue();
  return s[0];
}

std::vector<Byte> TReader::ReadBinary() {
  CheckValue(vaBinary);
  std::string bytes;
  FImpl->Append(bytes, FImpl->Count32());
  return std::vector<Byte>(bytes.begin(), bytes.end());
}

Int64 TReader::ReadSet(const TTypeInfo& SetType) {
  CheckValue(vaSet);
  Int64 bits = 0;
  bool bad = false;
  for (;;) {
    const std::string name = ReadStr();
    // Every name is read up to the empty terminator, even after a bad one, so the whole set is
    // consumed before the error. Names with values 1 and 2 give bits 6; an unknown name or a value
    // of 64 or more makes the set invalid.
    if (name.empty()) break;
    const Integer v = SetType.CompType ? GetEnumValue(*SetType.CompType, name) : -1;
    if (v < 0 || v >= 64) bad = true;
    else bits |= Int64(1) << v;
  }
  if (bad) InvalidValue();
  return bits;
}

void TReader::SkipValue() {
  // Level bounds the recursion through nested lists and collections.
  const Impl::Level level(*FImpl);
  switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: break;
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      break;
    case vaInt8: FImpl->Skip(1); break;
    case vaInt16: FImpl->Skip(2); break;
    case vaInt32: FImpl->Skip(4); break;
    case vaExtended: FImpl->Skip(10); break;
    case vaString:
    case vaIdent: ReadStr(); break;
    case vaBinary:
    case vaLString:
    case vaUTF8String: FImpl->Skip(FImpl->Count32()); break;
    case vaWString: FImpl->Skip(FImpl->Count32() * 2); break;
    case vaSet:
      while (!ReadStr().empty()) {
      }
      break;
    case vaCollection:
      // Each collection item is an optional integer index, then a list of name-value pairs ended
      // by vaNull. The collection itself also ends with vaNull.
      while (!EndOfList()) {
        if (IsIntegerKind(NextValue())) SkipValue();
        // What cannot be stepped over cannot be read on from: the stream counts as broken.
        if (ReadValue() != vaList) FImpl->Fail("Invalid stream format");
        while (!EndOfList()) {
          ReadStr();
          SkipValue();
        }
        ReadListEnd();
      }
      ReadListEnd();
      break;
    case vaSingle: FImpl->Skip(4); break;
    case vaCurrency:
    case vaDate:
    case vaInt64:
    case vaDouble: FImpl->Skip(8); break;
    // An unknown tag has no known size, so nothing after it can be located.
    default: FImpl->Fail("Invalid stream format");
  }
}

// ---- Properties ----------------------------------------------------------------------------------

namespace {

// Sets one property from the next value. Whenever the value is refused, it has been skipped or
// consumed before the throw, so the stream is left at the next property.
void ReadPropValue(TReader& R, TPersistent& Instance, const TPropInfo& Prop) {
  const TTypeInfo& type = Prop.PropType();
  const TPropAccessor& access = Prop.Access();
  const TValueType next = R.NextValue();
  if (Prop.Kind() == tkClass) {
    // A held object is read through dotted names; nil leaves it as it is.
    if (next != vaNil) {
      R.SkipValue();
      InvalidValue();
    }
    R.ReadValue();
    return;
  }
  if (!Prop.Writable()) {
    R.SkipValue();
    throw EReadError("Property " + Prop.Name() + " is read-only");
  }
  switch (Prop.Kind()) {
    case tkInteger:
    case tkInt64: {
      Int64 v = 0;
      // An identifier for a tkInteger property goes through IdentToInt, while tkInt64 takes only
      // integer tags. Either result must pass FitOrdinal, which may turn a Cardinal's negative
      // pattern into its unsigned value.
      if (next == vaIdent && Prop.Kind() == tkInteger) {
        if (!IdentToInt(type, R.ReadIdent(), v)) InvalidValue();
      } else if (IsIntegerKind(next)) {
        v = R.ReadInt64();
      } else {
        R.SkipValue();
        InvalidValue();
      }
      if (!detail::FitOrdinal(type, v)) InvalidValue();
      access.SetOrd(Instance, v);
      return;
    }
    // The cast to unsigned char keeps bytes above 127 as 128 to 255 instead of negative values.
    case tkChar: access.SetOrd(Instance, static_cast<unsigned char>(R.ReadChar())); return;
    case tkEnumeration: {
      if (!IsIdentKind(next)) {
        R.SkipValue();
        InvalidValue();
      }
      const std::string name = R.ReadIdent();
      // The identifier has already been consumed, so an unknown name (negative result) throws
      // without a skip.
      const Integer v = GetEnumValue(type, name);
      if (v < 0) InvalidValue();
      access.SetOrd(Instance, v);
      return;
    }
    case tkSet: {
      Int64 bits = R.ReadSet(type);
      // ReadSet has already rejected elements of 64 or more; FitOrdinal further limits the bits to
      // the set type's element count.
      if (!detail::FitOrdinal(type, bits)) InvalidValue();
      access.SetOrd(Instance, bits);
      return;
    }
    case tkFloat:
      if (!IsFloatKind(next)) {
        R.SkipValue();
        InvalidValue();
      }
      access.SetFloat(Instance, R.ReadFloat());
      return;
    case tkLString:
      if (!IsStringKind(next)) {
        R.SkipValue();
        InvalidValue();
      }
      access.SetStr(Instance, R.ReadString());
      return;
    case tkMethod: {
      if (next == vaNil) {
        R.ReadValue();
        access.SetMethod(Instance, TMethod{});
        return;
      }
      if (next != vaIdent) {
        R.SkipValue();
        InvalidValue();
      }
      const std::string name = R.ReadIdent();
      TMethod method{name, {}};
      // The lookup root's published method is tried first. OnFindMethod may then supply a method
      // or clear the error, and any error still set throws.
      bool error = true;
      if (TComponent* root = R.LookupRoot())
        if (const TMethodEntry* entry = root->Published().FindMethod(name)) {
          method.Code = entry->Bind(*root);
          error = false;
        }
      if (R.OnFindMethod) R.OnFindMethod(&R, name, method, error);
      if (error) throw EReadError("Method " + name + " not found");
      if (!method.Assigned()) return;  // the handler supplied nothing: the event stays as it is
      // The name is set again after the handler, because the handler may have changed it.
      method.Name = name;
      if (!access.SetMethod(Instance, method))
        throw EReadError("Method " + name + " does not fit the event " + Prop.Name());
      return;
    }
    default: R.SkipValue(); InvalidValue();
  }
}

}  // namespace

void TReader::ReadProperty(TPersistent& AInstance) {
  std::string path;
  try {
    // The inner handler rewrites anything caught as std::exception into one message naming the
    // object and path. The outer one offers that EReadError to OnError unless the stream is
    // broken; a handled error lets reading continue at the next property.
    try {
      path = ReadStr();
      TPersistent* instance = &AInstance;
      size_t start = 0;
      for (;;) {
        const size_t dot = path.find('.', start);
        // Each dotted segment is looked up on the object the previous segment holds. For
        // 'Font.Name', 'Font' must be a class property holding an object; then start is 5 and
        // substr up to npos gives 'Name'.
        const std::string name = path.substr(start, dot - start);
        const TPropInfo* prop = instance->Published().FindProperty(name);
        if (!prop) {
          SkipValue();
          throw EReadError("Property " + name + " does not exist");
        }
        if (dot == std::string::npos) {
          ReadPropValue(*this, *instance, *prop);
          break;
        }
        TPersistent* held = prop->Kind() == tkClass ? prop->Access().GetObject(*instance) : nullptr;
        if (!held) {
          SkipValue();
          throw EReadError("Property " + path.substr(0, dot) + " holds no object");
        }
        instance = held;
        start = dot + 1;
      }
    } catch (const std::exception& e) {
      throw EReadError("Error reading " + ObjectName(AInstance) + "." + path + ": " + e.what());
    }
  } catch (const EReadError& e) {
    bool handled = false;
    if (!FImpl->Broken && OnError) OnError(this, e.Message(), handled);
    if (!handled) throw;
  }
}

// ---- Components ----------------------------------------------------------------------------------

namespace {

TComponentClass FindComponentClass(TReader& R, const std::string& ClassName) {
  TComponentClass cls = GetClass(ClassName);
  // The registered class is tried first. OnFindComponentClass may replace or supply it, and if no
  // class remains, EClassNotFound is thrown.
  if (R.OnFindComponentClass) R.OnFindComponentClass(&R, ClassName, cls);
  if (!cls) throw EClassNotFound("Class " + ClassName + " not found");
  return cls;
}

void SetComponentName(TReader& R, TComponent& C, std::string Name) {
  // OnSetName may change the name before it is checked. An empty name is allowed; otherwise it
  // must be an identifier and must differ, case-insensitively, from the owner's other components'
  // names.
  if (R.OnSetName) R.OnSetName(&R, &C, Name);
  if (!Name.empty() && !IsValidIdent(Name)) throw EReadError("'" + Name + "' is not a valid component name");
  if (TComponent* owner = C.Owner())
    for (Integer i = 0; i < owner->ComponentCount(); ++i) {
      TComponent* other = owner->Components(i);
      if (other != &C && !Name.empty() && SameText(other->Name(), Name))
        throw EReadError("A component named " + Name + " already exists");
    }
  C.SetName(Name);
}

}  // namespace

// Steps over the rest of a component whose header was already read: first its property list of
// name-value pairs, then each child's prefix, class, name and rest, recursively.
void TReader::SkipComponentRest() {
  const Impl::Level level(*FImpl);
  while (!EndOfList()) {
    ReadStr();
    SkipValue();
  }
  ReadListEnd();
  while (!EndOfList()) {
    TFilerFlags flags;
    Integer pos;
    ReadPrefix(flags, pos);
    ReadStr();
    ReadStr();
    SkipComponentRest();
  }
  ReadListEnd();
}

void TReader::ReadData(TComponent& Instance) {
  while (!EndOfList()) ReadProperty(Instance);
  ReadListEnd();
  // Children are created with Instance as owner, and FOwner is restored on every path, including a
  // throw.
  TComponent* savedOwner = FOwner;
  FOwner = &Instance;
  try {
    while (!EndOfList()) ReadComponent(nullptr);
    ReadListEnd();
  } catch (...) {
    FOwner = savedOwner;
    throw;
  }
  FOwner = savedOwner;
}

TComponent* TReader::ReadComponent(TComponent* Component) {
  const Impl::Level level(*FImpl);
  TFilerFlags flags;
  Integer childPos;
  ReadPrefix(flags, childPos);
  const std::string className = ReadStr();
  const std::string name = ReadStr();
  TComponent* result = Component;
  bool created = false;
  bool inChildren = false;
  // On failure, Loaded is cut back to this mark, removing this component and any descendants added
  // before the error.
  const size_t loadedMark = FImpl->Loaded.size();
  try {
    if (!result) {
      result = FindComponentClass(*this, className)->Create(FOwner);
      created = true;
      // A class whose constructor ignores its owner would be lost when reading fails later.
      if (result->Owner() != FOwner) throw EReadError("Class " + className + " does not take an owner");
    }
    SetComponentName(*this, *result, name);
    FImpl->Loaded.push_back(result);
    while (!EndOfList()) ReadProperty(*result);
    ReadListEnd();
    inChildren = true;
    TComponent* savedOwner = FOwner;
    FOwner = result;
    try {
      while (!EndOfList()) ReadComponent(nullptr);
      ReadListEnd();
    } catch (...) {
      FOwner = savedOwner;
      throw;
    }
    FOwner = savedOwner;
  } catch (const std::exception& e) {
    FImpl->Loaded.resize(loadedMark);
    if (created) delete result;  // leaves its owner's list; takes what it owns with it
    bool handled = false;
    // OnError is offered only failures from the header, creation, name or properties, and only
    // while the stream is not broken; failures inside the children are not offered again here.
    // When handled, the rest of the component's data is skipped and the caller gets nullptr.
    if (!FImpl->Broken && !inChildren && OnError) OnError(this, e.what(), handled);
    if (!handled) throw;
    SkipComponentRest();
    return nullptr;
  } catch (...) {
    // Exceptions not derived from std::exception get the same cleanup but are never offered to
    // OnError.
    FImpl->Loaded.resize(loadedMark);
    if (created) delete result;
    throw;
  }
  return result;
}

TComponent* TReader::ReadRootComponent(TComponent* Root) {
  ReadSignature();
  TFilerFlags flags;
  Integer childPos;
  ReadPrefix(flags, childPos);
  const std::string className = ReadStr();
  const std::string name = ReadStr();
  TComponent* result = Root;
  bool created = false;
  FImpl->Loaded.clear();
  try {
    if (!result) {
      result = FindComponentClass(*this, className)->Create(nullptr);
      created = true;
    }
    // FRoot and FLookupRoot are set before any property is read, so method references resolve
    // against this root.
    FRoot = result;
    FLookupRoot = result;
    SetComponentName(*this, *result, name);
    FImpl->Loaded.push_back(result);
    {
      const Impl::Level level(*FImpl);
      ReadData(*result);
    }
    std::vector<TComponent*> loaded;
    // Loaded() runs only after the whole form has been read, in read order with the root first.
    // The list is swapped out beforehand, so it is empty while those calls run.
    loaded.swap(FImpl->Loaded);
    for (TComponent* c : loaded) c->Loaded();
  } catch (...) {
    // On any failure the roots are reset and a root created here is deleted; a Root passed in
    // stays with the caller.
    FImpl->Loaded.clear();
    FRoot = FLookupRoot = nullptr;
    if (created) delete result;
    throw;
  }
  return result;
}

}  // namespace vyr
