// Module VYR_dstruct.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/dstruct/assoc_array.h"
#include "vyrkestrum/dstruct/checksums.h"
#include "vyrkestrum/dstruct/encodings.h"
#include "vyrkestrum/dstruct/feature_matrix.h"
#include "vyrkestrum/dstruct/string_array.h"
