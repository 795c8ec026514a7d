// Byte-wise combination of two buffers with a TLogicOp, shared by the bit field and the byte matrix.
#pragma once
#include <cstddef>

#include "vyrkestrum/dstruct/logic_op.h"
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Target[i] := Target[i] op Source[i] for i < Count. An op outside TLogicOp changes nothing.
void CombineBytes(Byte* Target, const Byte* Source, std::size_t Count, TLogicOp Op);

}  // namespace vyr::detail
