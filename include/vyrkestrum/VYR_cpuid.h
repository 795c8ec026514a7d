// Module VYR_cpuid.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
