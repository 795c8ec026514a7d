// Module VYR_cpuid: processor identification.
// Docs: docs/cpuid.md
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/cpuid/cpu_info.h"
