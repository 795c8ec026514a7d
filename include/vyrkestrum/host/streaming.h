// Form streaming: components and their published properties (host/published.h) stored in the
// platform's binary form (signature "TPF0") and text form ("object Name: TClass ... end"), and
// the conversions between the two. TStream::WriteComponent / ReadComponent (host/streams.h) are
// the usual entry points; TReader and TWriter give the value-level access and the events.
// Docs: docs/host-streaming.md
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/published.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/host/variant.h"

namespace vyr {

// The value kinds of the binary form, with the platform's codes.
enum TValueType : Byte {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue, vaBinary, vaSet,
  vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString, vaInt64, vaUTF8String, vaDouble
};

// The flags of an object header (a byte 0xF0 | flags before the class name when any is set).
enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = Byte;  // bit (1 << flag) for each flag set
constexpr TFilerFlags FilerFlag(TFilerFlag F) { return static_cast<TFilerFlags>(1u << F); }

// A syntax error in the text form; the message ends in "on line N".
class VYR_API EParserError : public Exception {
 public:
  EParserError(const std::string& Msg, Integer Line);
  Integer LineNumber() const { return FLine; }

 private:
  Integer FLine;
};

// The deepest nesting of objects and values a reader accepts.
constexpr Integer MaxFormNesting = 100;

// ---- Filers --------------------------------------------------------------------------------------

class VYR_API TFiler : public TObject {
 public:
  // The root of the form being read or written (null before one is known).
  TComponent* Root() const { return FRoot; }
  // The component whose published methods bind events (the root unless changed).
  TComponent* LookupRoot() const { return FLookupRoot; }
  void SetLookupRoot(TComponent* Value) { FLookupRoot = Value; }

 protected:
  explicit TFiler(TStream& Stream) : FStream(Stream) {}
  TStream& FStream;
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;
};

class TReader;
// Asked for the handler of a method name read from the form: Method arrives with what the
// lookup root publishes (Error true when it has no such method); set Method.Code to a handler
// of the event's type (and Error false) to supply one. Error left true makes the property an
// "Invalid property value".
using TFindMethodEvent =
    std::function<void(TReader* Reader, const std::string& MethodName, TMethod& Method, bool& Error)>;
// Before a component read from the form takes its name; may change Name.
using TSetNameEvent = std::function<void(TReader* Reader, TComponent* Component, std::string& Name)>;
// For an error the reader can step over (a bad property value or name, a component of an
// unknown class, a bad component name): Handled set true skips the property or component.
using TReaderError = std::function<void(TReader* Reader, const std::string& Message, bool& Handled)>;
// Before the class registry is asked for a class named in the form; may supply the class.
using TFindComponentClassEvent =
    std::function<void(TReader* Reader, const std::string& ClassName, TComponentClass& ComponentClass)>;

// Reads the binary form from a stream, buffered; when it goes, the stream is left just after
// the last byte it used. Truncated or damaged input raises EReadError ("Stream read error",
// "Invalid stream format", "Invalid property value", ...), never reads out of bounds, and
// allocates nothing for a count before the bytes are there.
class VYR_API TReader : public TFiler {
 public:
  explicit TReader(TStream& Stream, Integer BufSize = 4096);
  ~TReader() override;

  // ---- Values
  TValueType NextValue();  // without consuming it
  TValueType ReadValue();
  // Reads a value kind; another one raises EReadError "Invalid property value".
  void CheckValue(TValueType Value);
  bool EndOfList();  // the next value is vaNull
  void ReadListBegin();
  void ReadListEnd();
  void ReadSignature();  // "TPF0", else EReadError "Invalid stream format"
  void ReadPrefix(TFilerFlags& Flags, Integer& ChildPos);
  std::string ReadStr();  // a name: length byte and characters
  Integer ReadInteger();  // vaInt8, vaInt16, vaInt32
  Int64 ReadInt64();      // those and vaInt64
  Extended ReadFloat();   // vaExtended, vaDouble, vaSingle, or an integer
  Single ReadSingle();
  Double ReadDouble();
  Currency ReadCurrency();
  Double ReadDate();
  // Any string kind; wide and UTF-8 strings become Windows-1252 ('?' for what it lacks).
  std::string ReadString();
  // Any string kind as UTF-16 (8-bit strings read as Windows-1252).
  std::u16string ReadWideString();
  // vaIdent, or the names of vaFalse, vaTrue, vaNil, vaNull.
  std::string ReadIdent();
  Boolean ReadBoolean();
  Char ReadChar();  // a string of one character
  std::vector<Byte> ReadBinary();  // the same type as TBytes
  // A vaSet of the names of SetType's element enumeration; an unknown name raises EReadError.
  Int64 ReadSet(const TTypeInfo& SetType);
  // Steps over one value of any kind (lists, sets, collections, binary data included).
  void SkipValue();

  // ---- Components
  // Reads a whole form (signature included) into Root, or into a new component of the class
  // the form names when Root is null (the caller owns it). Loaded() runs for every component
  // read once all is read. On an error a component created by this call is destroyed.
  TComponent* ReadRootComponent(TComponent* Root);
  // Reads one object header and what follows into Component, or into a new component owned
  // by Owner() when Component is null; returns null for a component skipped through OnError.
  TComponent* ReadComponent(TComponent* Component);
  // Reads a component's properties and its nested components (owned by it).
  void ReadData(TComponent& Instance);
  // Reads one property (name and value) into Instance; dotted names reach held objects.
  void ReadProperty(TPersistent& Instance);

  // The owner of components created by ReadComponent.
  TComponent* Owner() const { return FOwner; }
  void SetOwner(TComponent* Value) { FOwner = Value; }

  TFindMethodEvent OnFindMethod;
  TSetNameEvent OnSetName;
  TReaderError OnError;
  TFindComponentClassEvent OnFindComponentClass;

 private:
  class Impl;
  // Steps over the rest of a component whose header was read: properties, nested components.
  void SkipComponentRest();
  std::unique_ptr<Impl> FImpl;
  TComponent* FOwner = nullptr;
};

// Writes the binary form to a stream, buffered. The destructor writes what is left in the
// buffer but cannot report a failure there: call FlushBuffer first where that matters.
class VYR_API TWriter : public TFiler {
 public:
  explicit TWriter(TStream& Stream, Integer BufSize = 4096);
  ~TWriter() override;
  void FlushBuffer();

  // ---- Values (each writes its kind byte first)
  void WriteSignature();
  void WritePrefix(TFilerFlags Flags, Integer ChildPos);
  void WriteValue(TValueType Value);
  void WriteListBegin();
  void WriteListEnd();
  void WriteStr(const std::string& Value);  // a name: at most 255 characters, no kind byte
  // The smallest of vaInt8, vaInt16, vaInt32 that holds the value (vaInt64 beyond 32 bits).
  void WriteInteger(Int64 Value);
  void WriteFloat(Extended Value);  // vaExtended: ten bytes, the 80-bit format
  void WriteSingle(Single Value);
  void WriteDouble(Double Value);
  void WriteCurrency(Currency Value);
  void WriteDate(Double Value);
  void WriteString(const std::string& Value);  // vaString up to 255 characters, else vaLString
  void WriteWideString(const std::u16string& Value);
  void WriteUTF8String(const std::string& Utf8);
  // False, True, nil and Null (ASCII case ignored) as their own kinds, anything else vaIdent.
  void WriteIdent(const std::string& Ident);
  void WriteBoolean(Boolean Value);
  void WriteChar(Char Value);
  void WriteBinary(const void* Data, Integer Count);
  void WriteSet(const TTypeInfo& SetType, Int64 Bits);

  // ---- Components
  // Signature and Root with its properties and nested components.
  void WriteRootComponent(const TComponent& Root);
  void WriteComponent(const TComponent& Component);
  // The stored published properties of Instance that differ from their defaults; held objects'
  // properties as dotted names.
  void WriteProperties(const TPersistent& Instance);

 private:
  void WriteBytes(const void* Data, size_t Count);
  void WriteProperty(const TPersistent& Instance, const TPropInfo& Prop, const std::string& Path, Integer Depth);
  void WritePropertiesAt(const TPersistent& Instance, const std::string& Path, Integer Depth);
  std::string FBuffer;
  size_t FBufSize;
};

// ---- Conversions -----------------------------------------------------------------------------------

// The binary form at Input's position to the text form (CR LF line ends, two blanks of indent
// per level) at Output's position. Damaged input raises EReadError.
VYR_API void ObjectBinaryToText(TStream& Input, TStream& Output);
// The text form to the binary form; a syntax error raises EParserError naming the line.
VYR_API void ObjectTextToBinary(TStream& Input, TStream& Output);
// The same with the 16-bit resource header of the platform's form resources before the binary
// form (type RCDATA, the root's class name in capitals as the resource name).
VYR_API void ObjectResourceToText(TStream& Input, TStream& Output);
VYR_API void ObjectTextToResource(TStream& Input, TStream& Output);

enum TStreamOriginalFormat { sofUnknown, sofBinary, sofText };
// What the stream at its position holds, by its first bytes (the position is kept).
VYR_API TStreamOriginalFormat TestStreamFormat(TStream& Stream);

// ---- Class registry --------------------------------------------------------------------------------

// The classes a form can create are components: the platform's TPersistentClass is the class
// record of host/designer.h here.
using TPersistentClass = TComponentClass;

// RegisterClass (host/designer.h) for each class.
VYR_API void RegisterClasses(const std::vector<TPersistentClass>& Classes);

// ---- Files -----------------------------------------------------------------------------------------

// A component written to, or read from, a file holding the resource form (as the platform's
// WriteComponentResFile / ReadComponentResFile).
VYR_API void WriteComponentResFile(const std::string& FileName, const TComponent* Instance);
VYR_API TComponent* ReadComponentResFile(const std::string& FileName, TComponent* Instance);

}  // namespace vyr
