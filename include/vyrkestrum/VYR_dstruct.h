// Module VYR_dstruct.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
