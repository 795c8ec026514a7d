// Module VYR_cpuid: processor identification.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/cpuid/cpu_info.h"
