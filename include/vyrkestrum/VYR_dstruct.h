// Module VYR_dstruct.
// Docs: docs/dstruct-tables.md, docs/dstruct-string-array.md, docs/dstruct-checksums.md
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/dstruct/assoc_array.h"
#include "vyrkestrum/dstruct/bit_field.h"
#include "vyrkestrum/dstruct/byte_matrix.h"
#include "vyrkestrum/dstruct/checksums.h"
#include "vyrkestrum/dstruct/combinatorics.h"
#include "vyrkestrum/dstruct/encodings.h"
#include "vyrkestrum/dstruct/feature_matrix.h"
#include "vyrkestrum/dstruct/fifo.h"
#include "vyrkestrum/dstruct/logic_op.h"
#include "vyrkestrum/dstruct/run_length.h"
#include "vyrkestrum/dstruct/stacks.h"
#include "vyrkestrum/dstruct/string_accu.h"
#include "vyrkestrum/dstruct/string_array.h"
