// The Base64 and ASCII85 decoders on arbitrary text, on both the vector and the byte-wise
// paths; and the round trip of arbitrary bytes through each encoder and decoder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/cpu/cpu_paths.h"
#include "vyrkestrum/VYR_dstruct.h"

namespace {

using namespace vyr;

std::string Decoded(Integer (*Decode)(TStream&, TStream&), const std::string& Text, Integer& Result) {
  TStringStream in(Text), out;
  Result = Decode(in, out);
  return out.DataString();
}

void RoundTrip(void (*Encode)(TStream&, TStream&, Boolean), Integer (*Decode)(TStream&, TStream&),
               const std::string& Data, bool LineBreaks) {
  TStringStream in(Data), text;
  Encode(in, text, LineBreaks);
  Integer result;
  if (Decoded(Decode, text.DataString(), result) != Data || result != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  const unsigned mode = Data[0];
  detail::SetCpuPathCeiling((mode & 1) ? detail::cplAvx512 : detail::cplPortable);
  Integer result;
  if (mode & 2) {
    Decoded(DecodeASCII85, text, result);
    if (result != 0 && result != -1 && result != -2) std::abort();
  } else {
    // Both paths must agree on every text.
    const std::string fast = Decoded(DecodeBase64, text, result);
    detail::SetCpuPathCeiling(detail::cplPortable);
    Integer portableResult;
    if (Decoded(DecodeBase64, text, portableResult) != fast || portableResult != result) std::abort();
  }
  RoundTrip((mode & 2) ? EncodeASCII85 : EncodeBase64, (mode & 2) ? DecodeASCII85 : DecodeBase64, text,
            (mode & 4) != 0);
  return 0;
}
