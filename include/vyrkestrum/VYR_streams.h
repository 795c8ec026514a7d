// Module VYR_streams.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
