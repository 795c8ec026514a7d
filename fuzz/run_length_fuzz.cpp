// The run-length decoder on arbitrary bytes, checked against a plain reading of the format; and the
// round trip of arbitrary data through the encoder, fed in pieces of any size, and the decoder,
// the code checked against the encoding rule applied byte by byte.
// The first byte chooses the mode, the next two the block lengths.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "vyrkestrum/VYR_dstruct.h"

namespace {

using namespace vyr;

// The format read in one go: bytes stand for themselves, 165 c v for c copies of v; a triple cut
// short at the end gives nothing.
TBytes PlainDecode(const TBytes& Code) {
  TBytes out;
  for (size_t i = 0; i < Code.size(); ++i) {
    if (Code[i] != TRLEncoder::LeadIn) {
      out.push_back(Code[i]);
    } else if (i + 2 < Code.size()) {
      out.insert(out.end(), Code[i + 1], Code[i + 2]);
      i += 2;
    } else {
      break;
    }
  }
  return out;
}

// The encoding rule byte by byte: runs of one or two bytes other than the lead-in literally, the
// rest as triples, a run cut at 255, and the open run closed as a triple.
TBytes PlainEncode(const TBytes& Data) {
  TBytes code;
  unsigned run = 0;
  Byte value = 0;
  for (size_t i = 0; i <= Data.size(); ++i) {
    const bool ends = i == Data.size() || (run > 0 && Data[i] != value);
    if (ends && (i == Data.size() || value == TRLEncoder::LeadIn || run > 2))
      code.insert(code.end(), {TRLEncoder::LeadIn, static_cast<Byte>(run), value});
    else if (ends)
      code.insert(code.end(), run, value);
    if (i == Data.size()) break;
    run = ends || run == 0 ? 1 : run + 1;
    value = Data[i];
    if (run == 255) {
      code.insert(code.end(), {TRLEncoder::LeadIn, Byte{255}, value});
      run = 0;
    }
  }
  return code;
}

void Append(TBytes& Out, const TBytes& Block, Integer N) { Out.insert(Out.end(), Block.begin(), Block.begin() + N); }

TBytes Decode(const TBytes& Code, Integer BufLeng) {
  TRLEncoder d;
  d.SetBufLeng(BufLeng);
  TBytes out, block;
  for (Byte b : Code)
    if (d.Decode(b)) {
      d.GetResult(block);
      Append(out, block, BufLeng);
    }
  for (Integer n; (n = d.Finish(block)) > 0;) Append(out, block, n);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider in(Data, Size);
  const bool roundTrip = in.ConsumeBool();
  const Integer encodeLeng = in.ConsumeIntegralInRange<Integer>(1, 600);
  const Integer decodeLeng = in.ConsumeIntegralInRange<Integer>(1, 600);
  if (!roundTrip) {
    const std::string rest = in.ConsumeRemainingBytesAsString();
    const TBytes code(rest.begin(), rest.end());
    // A coder that decoded nothing ends with the closing triple of an empty encoding, which a
    // plain reading of no code does not hold.
    if (code.empty()) return 0;
    FUZZ_CHECK(Decode(code, decodeLeng) == PlainDecode(code), fuzz::Quoted(rest));
    return 0;
  }
  TRLEncoder e;
  e.SetBufLeng(encodeLeng);
  TBytes data, code, block;
  while (in.remaining_bytes() > 0) {
    const std::string piece = in.ConsumeRandomLengthString(700);
    const TBytes bytes(piece.begin(), piece.end());
    data.insert(data.end(), bytes.begin(), bytes.end());
    e.Encode(bytes, static_cast<Integer>(bytes.size()));
    while (e.Encode(TBytes{}, 0)) {
      e.GetResult(block);
      Append(code, block, encodeLeng);
    }
  }
  for (Integer n; (n = e.Finish(block)) > 0;) Append(code, block, n);
  FUZZ_CHECK(code == PlainEncode(data), "code differs from the byte-by-byte rule");
  FUZZ_CHECK(code.size() <= 3 * data.size() + 3, "code longer than three bytes per byte");
  FUZZ_CHECK(Decode(code, decodeLeng) == data, "round trip changed the data");
  return 0;
}
