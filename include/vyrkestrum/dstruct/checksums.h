// Checksums and digests: CRC-16, CRC-32 and SHA-1 of byte arrays, strings, streams and files.
// Docs: docs/dstruct-checksums.md
#pragma once
#include <array>
#include <string>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Start value of CRC16ofBuffer: crcZModem starts at 0 (CRC-16/XMODEM), crcCCITT at 0xFFFF
// (CRC-16/CCITT-FALSE). Both use the polynomial 0x1021, most significant bit first.
enum TCRC16Mode { crcZModem, crcCCITT };

// One step of the MSB-first CRC-16 over the byte b.
VYR_API Word CalcNextCRC16(Byte b, Word crc);
// CRC-16 of the first n bytes of buffer (n is clamped to 0 .. buffer size); no final inversion.
VYR_API Word CRC16ofBuffer(const TBytes& buffer, Integer n, TCRC16Mode mode);

// One step of the reflected CRC-32 (polynomial 0xEDB88320) over the byte b.
VYR_API Integer CalcNextCRC32(Byte b, Integer crc);
// The standard CRC-32 of the first n bytes of buffer (n is clamped to 0 .. buffer size).
VYR_API Integer CRC32ofBuffer(const TBytes& buffer, Integer n);
// The standard CRC-32 of a whole file, 0 when the file cannot be opened or read.
VYR_API Integer CalcCRC32ofFile(const std::string& filename);

// A SHA-1 digest: H0 first, each word big-endian.
using TSHA1Digest = std::array<Byte, 20>;

VYR_API TSHA1Digest SHA1FromString(const std::string& s);
// Same result as SHA1FromString.
VYR_API TSHA1Digest SHA1FromStringOLd(const std::string& s);
// Digest of the stream from its position to its end (the stream is left at its end).
VYR_API TSHA1Digest SHA1FromStream(TStream& stream);
// Digest of a whole file; raises EFOpenError when the file cannot be opened.
VYR_API TSHA1Digest SHA1FromFile(const std::string& filename);
// 40 upper-case hexadecimal digits, bytes in order.
VYR_API std::string SHA1DigestToHex(const TSHA1Digest& digest);

}  // namespace vyr
