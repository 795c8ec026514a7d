// Module VYR_vyrbase: the vocabulary shared by the whole library.
#pragma once
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/modules.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/vyrbase/errors.h"
#include "vyrkestrum/vyrbase/globals.h"
