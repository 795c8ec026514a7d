// TRLEncoder: an incremental run-length encoder and decoder that hands its output out in blocks of
// BufLeng bytes. Format and usage: docs/dstruct-run-length.md.
//
// Encoded stream: bytes other than the lead-in 165 (0xA5) stand for themselves; the triple 165, c,
// v stands for c copies of v (c = 0 .. 255). Runs of one or two bytes other than 165 are written
// literally, longer runs and every run of 165 as triples, runs longer than 255 as several.
//
// The pending output grows as needed: no amount of input overflows it, and a single decoded run
// of 255 bytes fits whatever BufLeng is. Callers still take a block with GetResult whenever Encode
// or Decode returns True, so that the pending output stays small.
#pragma once
#include <cstddef>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Decoder state: reading data, after a lead-in, after a count.
enum TDecodeSt { rlData, rlLeadin, rlCnt };

class VYR_API TRLEncoder : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  static constexpr Byte LeadIn = 165;

  // BufLeng 256, no pending output, no run, decoder state rlData. EVYRDStructError (component
  // message form) "not enough memory on heap" when the buffer cannot be had.
  explicit TRLEncoder(TComponent* AOwner = nullptr);

  Integer BufLeng() const { return FBufLeng; }
  // Below 1: ignored. Pending output and run state stay, so the length may change at any time.
  void SetBufLeng(Integer n);

  // Feeds the first n bytes of buffer (n clamped to 0 .. its size) through the encoder. True
  // when at least BufLeng output bytes are pending: time for GetResult.
  Boolean Encode(const TBytes& buffer, Integer n);
  // Feeds one encoded byte through the decoder; True when at least BufLeng decoded bytes are
  // pending. Any byte sequence is accepted: a count or value missing at the end of the input
  // simply stays pending in the decoder state.
  Boolean Decode(Byte b) {
    if (b != LeadIn && FEnd < FQuietEnd) {
      FOut[FEnd++] = b;
      return false;
    }
    return DecodeSlow(b);
  }
  // With at least BufLeng bytes pending: the first BufLeng of them into outbuf (enlarged to
  // BufLeng bytes when shorter) and out of the pending output. Otherwise nothing.
  void GetResult(TBytes& outbuf);
  // Ends an encoding: the current run, however short or empty, goes out as a triple (so an
  // encoder that received nothing gives 165, 0, 0), then min(pending, BufLeng) bytes are copied
  // to outbuf (enlarged when shorter) and their number returned. Call again (or GetResult)
  // while BufLeng bytes come back: later calls hand out the rest and add no further triple.
  // After decoding, no triple is added: Finish hands out the decoded bytes still pending.
  Integer Finish(TBytes& outbuf);
  // No pending output, no run, decoder state rlData.
  void Reset();

 private:
  Boolean DecodeSlow(Byte b);
  // Room for Count more bytes behind the pending output.
  void Reserve(std::size_t Count);
  std::size_t Pending() const { return FEnd - FHead; }
  // Count pending bytes into outbuf and out of the pending output.
  void TakeOut(TBytes& outbuf, std::size_t Count);
  // Sets FQuietEnd after any change of the state below.
  void UpdateQuietEnd();

  Integer FBufLeng = 256;
  TBytes FOut;             // pending output is FOut[FHead .. FEnd)
  std::size_t FHead = 0;
  std::size_t FEnd = 0;
  Byte FRunCount = 0;      // encoder: length of the current run
  Byte FRunByte = 0;       // encoder: its byte
  TDecodeSt FState = rlData;
  Byte FDecodeCount = 0;   // decoder: the count of the triple being read
  bool FClosingDue = true; // Finish still has to write the closing triple
  // While FEnd < FQuietEnd, the inline Decode may append a plain byte without further checks:
  // the decoder reads data, the encoder's closing triple is off, the buffer has room and the
  // pending output stays below BufLeng. 0 otherwise.
  std::size_t FQuietEnd = 0;
};

}  // namespace vyr
