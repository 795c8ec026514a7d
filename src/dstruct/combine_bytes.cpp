/*
 * Combines two byte buffers in place with one logical operation. CombineBytes picks the operation
 * once in its switch and hands a matching lambda to Apply. Apply then walks Count bytes and writes
 * Target[i] op Source[i] back into Target.
 */
#include "dstruct/combine_bytes.h"

namespace vyr::detail {

namespace {
// One loop per operation, so that the compiler vectorises each.
template <class F>
void Apply(Byte* Target, const Byte* Source, std::size_t Count, F Op) {
  for (std::size_t i = 0; i < Count; ++i) Target[i] = static_cast<Byte>(Op(Target[i], Source[i]));
}
}  // namespace

void CombineBytes(Byte* Target, const Byte* Source, std::size_t Count, TLogicOp Op) {
  switch (Op) {
    case loAND:
      return Apply(Target, Source, Count, [](unsigned a, unsigned b) { return a & b; });
    case loOR:
      return Apply(Target, Source, Count, [](unsigned a, unsigned b) { return a | b; });
    case loXOR:
      return Apply(Target, Source, Count, [](unsigned a, unsigned b) { return a ^ b; });
    case loANDNot:
      return Apply(Target, Source, Count, [](unsigned a, unsigned b) { return a & ~b; });
    case loORNot:
      // The complemented forms apply ~ to the widened unsigned value, and the cast back to Byte
      // keeps only the low eight bits: 0x0F | ~0xF0 is 0xFFFFFF0F, stored as 0x0F.
      return Apply(Target, Source, Count, [](unsigned a, unsigned b) { return a | ~b; });
    case loXORNot:
      return Apply(Target, Source, Count, [](unsigned a, unsigned b) { return a ^ ~b; });
  }
}

}  // namespace vyr::detail
