// Module VYR_stringl.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/stringl/truth_values.h"
