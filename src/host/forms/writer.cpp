// TWriter: components and values written in the binary form.
#include <cstring>

#include "host/forms/form_values.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr {

TWriter::TWriter(TStream& Stream, Integer BufSize)
    : TFiler(Stream), FBufSize(static_cast<size_t>(BufSize < 16 ? 16 : BufSize)) {
  FBuffer.reserve(FBufSize);
}

TWriter::~TWriter() {
  // Bytes still buffered are flushed. Exceptions are swallowed because one escaping a destructor
  // would terminate the program, so a failed final write goes unreported.
  try {
    FlushBuffer();
  } catch (...) {
  }
}

void TWriter::FlushBuffer() {
  size_t done = 0;
  while (done < FBuffer.size()) {
    // Pieces of at most 1 GiB keep each count within Integer for WriteBuffer.
    const size_t piece = std::min<size_t>(FBuffer.size() - done, 1u << 30);
    FStream.WriteBuffer(FBuffer.data() + done, static_cast<Integer>(piece));
    done += piece;
  }
  FBuffer.clear();
}

void TWriter::WriteBytes(const void* Data, size_t Count) {
  FBuffer.append(static_cast<const char*>(Data), Count);
  // The buffer is flushed once it reaches FBufSize, so one large append is flushed whole.
  if (FBuffer.size() >= FBufSize) FlushBuffer();
}

namespace {
template <class T>
void Little(std::string& Out, T Value) {
  // Converting to unsigned first keeps the shifts defined for negative values. Example: int16 -2
  // gives bytes FE FF.
  auto v = static_cast<std::make_unsigned_t<T>>(Value);
  for (size_t i = 0; i < sizeof(T); ++i) Out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

// The signature is raw bytes with no value-type byte before it.
void TWriter::WriteSignature() { WriteBytes("TPF0", 4); }

void TWriter::WritePrefix(TFilerFlags Flags, Integer ChildPos) {
  if (Flags == 0) return;
  // A flags value of 0 writes nothing. Otherwise the high nibble F marks the prefix and the low
  // nibble carries the flags. The child position follows only when ffChildPos is set.
  const Byte prefix = static_cast<Byte>(0xF0 | (Flags & 0x0F));
  WriteBytes(&prefix, 1);
  if (Flags & FilerFlag(ffChildPos)) WriteInteger(ChildPos);
}

void TWriter::WriteValue(TValueType Value) {
  const Byte b = Value;
  WriteBytes(&b, 1);
}

void TWriter::WriteListBegin() { WriteValue(vaList); }
void TWriter::WriteListEnd() { WriteValue(vaNull); }

void TWriter::WriteStr(const std::string& Value) {
  // The single length byte means longer text is cut. A 300-byte name writes only its first 255
  // bytes.
  const size_t n = std::min<size_t>(Value.size(), 255);
  const Byte len = static_cast<Byte>(n);
  WriteBytes(&len, 1);
  WriteBytes(Value.data(), n);
}

void TWriter::WriteInteger(Int64 Value) {
  std::string bytes;
  // The narrowest form that holds the value is chosen. Example: 100 gives vaInt8 64, 1000 gives
  // vaInt16 E8 03, 70000 gives vaInt32, and 2^40 gives vaInt64.
  if (Value >= -128 && Value <= 127) {
    bytes.push_back(static_cast<char>(vaInt8));
    Little(bytes, static_cast<std::int8_t>(Value));
  } else if (Value >= -32768 && Value <= 32767) {
    bytes.push_back(static_cast<char>(vaInt16));
    Little(bytes, static_cast<std::int16_t>(Value));
  } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
    bytes.push_back(static_cast<char>(vaInt32));
    Little(bytes, static_cast<std::int32_t>(Value));
  } else {
    bytes.push_back(static_cast<char>(vaInt64));
    Little(bytes, Value);
  }
  WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteFloat(Extended Value) {
  // One type byte plus ten bytes from EncodeExtended.
  unsigned char b[11];
  b[0] = vaExtended;
  detail::EncodeExtended(Value, b + 1);
  WriteBytes(b, 11);
}

void TWriter::WriteSingle(Single Value) {
  std::uint32_t bits;
  // The float's bit pattern is copied and written low byte first.
  std::memcpy(&bits, &Value, 4);
  std::string bytes(1, static_cast<char>(vaSingle));
  Little(bytes, bits);
  WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteDouble(Double Value) {
  std::uint64_t bits;
  std::memcpy(&bits, &Value, 8);
  std::string bytes(1, static_cast<char>(vaDouble));
  Little(bytes, bits);
  WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteCurrency(Currency Value) {
  std::string bytes(1, static_cast<char>(vaCurrency));
  // The scaled integer from Scaled() is written little-endian at its own width.
  Little(bytes, Value.Scaled());
  WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteDate(Double Value) {
  std::uint64_t bits;
  std::memcpy(&bits, &Value, 8);
  std::string bytes(1, static_cast<char>(vaDate));
  Little(bytes, bits);
  WriteBytes(bytes.data(), bytes.size());
}

// Up to 255 bytes use the short form with a one-byte length. Longer text uses vaLString with a
// 32-bit length. Example: 300 bytes give vaLString 2C 01 00 00.
void TWriter::WriteString(const std::string& Value) {
  std::string head;
  if (Value.size() <= 255) {
    head.push_back(static_cast<char>(vaString));
    head.push_back(static_cast<char>(Value.size()));
  } else {
    if (Value.size() > static_cast<size_t>(INT32_MAX)) throw EWriteError("String too long for a form");
    head.push_back(static_cast<char>(vaLString));
    Little(head, static_cast<std::int32_t>(Value.size()));
  }
  WriteBytes(head.data(), head.size());
  WriteBytes(Value.data(), Value.size());
}

void TWriter::WriteWideString(const std::u16string& Value) {
  // The written count is in characters, each taking two bytes. Halving INT32_MAX keeps the byte
  // total within 32 bits.
  if (Value.size() > static_cast<size_t>(INT32_MAX / 2)) throw EWriteError("String too long for a form");
  std::string bytes(1, static_cast<char>(vaWString));
  Little(bytes, static_cast<std::int32_t>(Value.size()));
  bytes.reserve(5 + 2 * Value.size());
  for (char16_t c : Value) Little(bytes, static_cast<std::uint16_t>(c));
  WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteUTF8String(const std::string& Utf8) {
  if (Utf8.size() > static_cast<size_t>(INT32_MAX)) throw EWriteError("String too long for a form");
  std::string head(1, static_cast<char>(vaUTF8String));
  // Here the length counts bytes, not characters.
  Little(head, static_cast<std::int32_t>(Utf8.size()));
  WriteBytes(head.data(), head.size());
  WriteBytes(Utf8.data(), Utf8.size());
}

void TWriter::WriteIdent(const std::string& Ident) {
  // The four words match without regard to case and get their own value types. So "true" is
  // written as vaTrue, not as an identifier.
  if (SameText(Ident, "False")) WriteValue(vaFalse);
  else if (SameText(Ident, "True")) WriteValue(vaTrue);
  else if (SameText(Ident, "Null")) WriteValue(vaNull);
  else if (SameText(Ident, "nil")) WriteValue(vaNil);
  else {
    WriteValue(vaIdent);
    WriteStr(Ident);
  }
}

void TWriter::WriteBoolean(Boolean Value) { WriteValue(Value ? vaTrue : vaFalse); }
// A Char is written as a one-character vaString.
void TWriter::WriteChar(Char Value) { WriteString(std::string(1, Value)); }

void TWriter::WriteBinary(const void* Data, Integer Count) {
  // A negative count writes a zero length and no data.
  if (Count < 0) Count = 0;
  std::string head(1, static_cast<char>(vaBinary));
  Little(head, static_cast<std::int32_t>(Count));
  WriteBytes(head.data(), head.size());
  WriteBytes(Data, static_cast<size_t>(Count));
}

void TWriter::WriteSet(const TTypeInfo& SetType, Int64 Bits) {
  WriteValue(vaSet);
  // Members are written by name in bit order and ended by an empty name. Bits past the names or
  // past 63 are dropped.
  if (SetType.CompType)
    for (size_t i = 0; i < SetType.CompType->EnumNames.size() && i < 64; ++i)
      if (Bits & (Int64(1) << i)) WriteStr(SetType.CompType->EnumNames[i]);
  WriteStr("");
}

// ---- Components ----------------------------------------------------------------------------------

void TWriter::WriteRootComponent(const TComponent& Root) {
  // Both roots point at Root, with const stripped so they can be stored.
  FRoot = FLookupRoot = const_cast<TComponent*>(&Root);
  WriteSignature();
  WriteComponent(Root);
}

void TWriter::WriteComponent(const TComponent& Component) {
  const std::string className = Component.ClassName();
  // A length byte of 240 or more would read as the prefix of an object header.
  if (className.size() >= 0xF0) throw EWriteError("Class name too long: " + className.substr(0, 64) + "...");
  // The flags are 0, so no prefix byte is written.
  WritePrefix(0, 0);
  WriteStr(className);
  WriteStr(Component.Name());
  // The properties come first, ended by vaNull. Then each child is written recursively, and a
  // second vaNull ends the child list.
  WriteProperties(Component);
  WriteListEnd();
  Component.GetChildren([this](TComponent* Child) { WriteComponent(*Child); });
  WriteListEnd();
}

void TWriter::WriteProperties(const TPersistent& Instance) { WritePropertiesAt(Instance, std::string(), 0); }

void TWriter::WritePropertiesAt(const TPersistent& Instance, const std::string& Path, Integer Depth) {
  // Depth counts nested class properties, not nested components.
  if (Depth > MaxFormNesting) throw EWriteError("Form nested too deeply");
  for (const TPropInfo* prop : Instance.Published().Properties())
    if (prop->IsStored(Instance)) WriteProperty(Instance, *prop, Path, Depth);
}

void TWriter::WriteProperty(const TPersistent& Instance, const TPropInfo& Prop, const std::string& Path, Integer Depth) {
  const TPropAccessor& access = Prop.Access();
  const TTypeInfo& type = Prop.PropType();
  // Path already carries a parent prefix such as "Font.", so nested values are written under
  // dotted names like "Font.Size".
  const std::string name = Path + Prop.Name();
  if (Prop.Kind() == tkClass) {
    // A class property writes no value of its own; the stored properties of its held object are
    // flattened in its place. A null object writes nothing.
    if (const TPersistent* held = access.GetObject(Instance)) WritePropertiesAt(*held, name + ".", Depth + 1);
    return;
  }
  if (!Prop.Writable()) return;  // a read-only property could not be read back
  switch (Prop.Kind()) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkSet:
    case tkInt64: {
      const Int64 value = access.GetOrd(Instance);
      // With a default, a value equal to it is skipped. Without one, only a zero Int64 is skipped,
      // so a plain Integer 0 is still written.
      if (Prop.HasDefault() ? value == Prop.Default() : (Prop.Kind() == tkInt64 && value == 0)) return;
      WriteStr(name);
      std::string ident;
      switch (Prop.Kind()) {
        case tkInteger:
          // A named constant from the identifier map is preferred. An otULong value is
          // reinterpreted as signed 32 bits, so 4294967295 is written as -1 in vaInt8.
          if (IntToIdent(type, value, ident)) WriteIdent(ident);
          else if (type.OrdType == otULong) WriteInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
          else WriteInteger(value);
          break;
        case tkChar: WriteChar(static_cast<Char>(value)); break;
        // An ordinal outside the names gives an empty name, which is written as vaIdent with
        // length 0.
        case tkEnumeration: WriteIdent(GetEnumName(type, static_cast<Integer>(value))); break;
        case tkSet: WriteSet(type, value); break;
        default: WriteInteger(value); break;
      }
      return;
    }
    case tkFloat: {
      const Extended value = access.GetFloat(Instance);
      // A zero float is skipped whatever the property's default.
      if (value == 0) return;
      WriteStr(name);
      WriteFloat(value);
      return;
    }
    case tkLString: {
      const std::string value = access.GetStr(Instance);
      // An empty string is skipped.
      if (value.empty()) return;
      WriteStr(name);
      WriteString(value);
      return;
    }
    case tkMethod: {
      if (!access.MethodAssigned(Instance)) return;
      const std::string method = access.MethodName(Instance);
      if (method.empty()) return;  // a handler not bound under a name cannot be stored
      WriteStr(name);
      WriteIdent(method);
      return;
    }
    // Properties of other kinds are skipped silently.
    default: return;
  }
}

}  // namespace vyr
