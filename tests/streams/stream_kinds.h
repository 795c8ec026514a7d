// Streams of the three kinds the stream readers treat differently, made over the same bytes:
// a memory stream (read in place), a file stream (read ahead and given back) and a stream that
// can only go forwards (read one byte per call; a seek back fails the test).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/test_support.h"
#include "vyrkestrum/host/streams.h"

namespace vyr::test {

class ForwardOnlyStream : public TStream {
 public:
  explicit ForwardOnlyStream(std::string Data) : FData(std::move(Data)) {}
  Integer Read(void* Buffer, Integer Count) override {
    const auto n = static_cast<Integer>(std::min<std::size_t>(Count > 0 ? Count : 0, FData.size() - FPos));
    FData.copy(static_cast<char*>(Buffer), static_cast<std::size_t>(n), FPos);
    FPos += static_cast<std::size_t>(n);
    return n;
  }
  Integer Write(const void*, Integer) override { return 0; }
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
    if (Offset != 0 || Origin != soCurrent) ADD_FAILURE() << "a forward-only stream was asked to seek";
    return static_cast<Int64>(FPos);
  }

 private:
  std::string FData;
  std::size_t FPos = 0;
};

enum TStreamKind { skMemory, skFile, skForwardOnly };
inline const char* KindName(TStreamKind Kind) {
  return Kind == skMemory ? "memory" : Kind == skFile ? "file" : "forward-only";
}

// A stream of the given kind holding Bytes, positioned at 0.
class StreamOver {
 public:
  StreamOver(TStreamKind Kind, const std::string& Bytes) {
    if (Kind == skMemory) {
      FStream = std::make_unique<TStringStream>(Bytes);
    } else if (Kind == skFile) {
      FDir = std::make_unique<TempDir>();
      WriteFileBytes(FDir->Join("data.bin"), Bytes);
      FStream = std::make_unique<TFileStream>(FDir->Join("data.bin"), fmOpenRead);
    } else {
      FStream = std::make_unique<ForwardOnlyStream>(Bytes);
    }
  }
  TStream& operator*() { return *FStream; }
  TStream* operator->() { return FStream.get(); }

 private:
  std::unique_ptr<TempDir> FDir;
  std::unique_ptr<TStream> FStream;
};

inline constexpr TStreamKind AllKinds[] = {skMemory, skFile, skForwardOnly};

// What is left in the stream after its position.
inline std::string Rest(TStream& S) {
  std::string rest;
  char c;
  while (S.Read(&c, 1) == 1) rest.push_back(c);
  return rest;
}

}  // namespace vyr::test
