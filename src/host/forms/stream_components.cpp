// The stream-level entry points of form streaming: components on streams, the resource header
// of the platform's form resources, the stream format test and the resource files.
#include <cstring>

#include "vyrkestrum/host/streaming.h"

namespace vyr {
namespace {

// The header: 0xFF, type 10 (RCDATA) as a word, the name in capitals ending in NUL (at most 63
// characters), the memory flags 0x1030 and the size of the data as a 32-bit integer.
std::string ResourceHeader(const std::string& Name, std::uint32_t Size) {
  std::string h;
  h.push_back(static_cast<char>(0xFF));
  h.push_back(10);
  h.push_back(0);
  for (size_t i = 0; i < Name.size() && i < 63 && Name[i] != '\0'; ++i) {
    char c = Name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    h.push_back(c);
  }
  h.push_back(0);
  h.push_back(0x30);
  h.push_back(0x10);
  for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>((Size >> (8 * i)) & 0xFF));
  return h;
}

}  // namespace

void TStream::WriteComponent(const TComponent* Instance) {
  if (!Instance) throw EWriteError("No component to write");
  TWriter writer(*this);
  writer.WriteRootComponent(*Instance);
  writer.FlushBuffer();
}

TComponent* TStream::ReadComponent(TComponent* Instance) {
  TReader reader(*this);
  return reader.ReadRootComponent(Instance);
}

void TStream::WriteComponentRes(const std::string& ResName, const TComponent* Instance) {
  const std::string header = ResourceHeader(ResName, 0);
  WriteBuffer(header.data(), static_cast<Integer>(header.size()));
  const Int64 start = Position();
  WriteComponent(Instance);
  const Int64 end = Position();
  const Int64 size = end - start;
  if (size > INT32_MAX) throw EWriteError("Component too large for a resource");
  Byte bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<Byte>((static_cast<std::uint64_t>(size) >> (8 * i)) & 0xFF);
  SetPosition(start - 4);
  WriteBuffer(bytes, 4);
  SetPosition(end);
}

void TStream::ReadResHeader() {
  Byte head[3];
  if (Read(head, 3) != 3 || head[0] != 0xFF || head[1] != 10 || head[2] != 0)
    throw EReadError("Invalid stream format");
  // The name up to its NUL, then flags and size.
  for (Integer i = 0;; ++i) {
    Byte c;
    if (Read(&c, 1) != 1 || i > 255) throw EReadError("Invalid stream format");
    if (c == 0) break;
  }
  Byte rest[6];
  if (Read(rest, 6) != 6) throw EReadError("Invalid stream format");
}

TComponent* TStream::ReadComponentRes(TComponent* Instance) {
  ReadResHeader();
  return ReadComponent(Instance);
}

void ObjectResourceToText(TStream& Input, TStream& Output) {
  Input.ReadResHeader();
  ObjectBinaryToText(Input, Output);
}

void ObjectTextToResource(TStream& Input, TStream& Output) {
  TMemoryStream binary;
  ObjectTextToBinary(Input, binary);
  // The resource is named after the root's class: after the signature, an optional prefix
  // (with a child position), then the class name.
  const auto* p = static_cast<const Byte*>(binary.Memory());
  const size_t n = static_cast<size_t>(binary.Size());
  size_t i = 4;
  if (i < n && (p[i] & 0xF0) == 0xF0) {
    const bool childPos = (p[i] & FilerFlag(ffChildPos)) != 0;
    ++i;
    if (childPos && i < n) i += 1 + (p[i] == vaInt8 ? 1 : p[i] == vaInt16 ? 2 : 4);
  }
  std::string className;
  if (i < n) className.assign(reinterpret_cast<const char*>(p + i + 1), std::min<size_t>(p[i], n - i - 1));
  if (binary.Size() > INT32_MAX) throw EWriteError("Component too large for a resource");
  const std::string header = ResourceHeader(className, static_cast<std::uint32_t>(binary.Size()));
  Output.WriteBuffer(header.data(), static_cast<Integer>(header.size()));
  Output.WriteBuffer(binary.Memory(), static_cast<Integer>(binary.Size()));
}

TStreamOriginalFormat TestStreamFormat(TStream& Stream) {
  const Int64 pos = Stream.Position();
  Byte b[256] = {};
  const Integer got = Stream.Read(b, sizeof b);
  Stream.SetPosition(pos);
  if (got >= 4 && std::memcmp(b, "TPF0", 4) == 0) return sofBinary;
  if (got >= 3 && b[0] == 0xFF && b[1] == 10 && b[2] == 0) return sofBinary;  // a resource
  // Text: blanks, then object, inherited or inline.
  Integer i = 0;
  while (i < got && b[i] <= ' ' && b[i] != 0) ++i;
  auto starts = [&](const char* w) {
    for (Integer k = 0; w[k]; ++k)
      if (i + k >= got || (b[i + k] | 0x20) != w[k]) return false;
    return true;
  };
  if (starts("object") || starts("inheri") || starts("inline")) return sofText;
  return sofUnknown;
}

void RegisterClasses(const std::vector<TPersistentClass>& Classes) {
  for (TComponentClass c : Classes) RegisterClass(c);
}

void WriteComponentResFile(const std::string& FileName, const TComponent* Instance) {
  if (!Instance) throw EWriteError("No component to write");
  TMemoryStream buffer;
  buffer.WriteComponentRes(Instance->ClassName(), Instance);
  buffer.SaveToFile(FileName);
}

TComponent* ReadComponentResFile(const std::string& FileName, TComponent* Instance) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  return file.ReadComponentRes(Instance);
}

}  // namespace vyr
