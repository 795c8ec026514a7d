// TLogicOp: how the bit field and the byte matrix combine another object into themselves, byte by
// byte, target byte a with source byte b. Usage: docs/dstruct-containers.md.
#pragma once

namespace vyr {

// a AND b, a OR b, a XOR b, a AND NOT b, a OR NOT b, a XOR NOT b.
enum TLogicOp { loAND, loOR, loXOR, loANDNot, loORNot, loXORNot };

}  // namespace vyr
