// Module VYR_vyrbase: the vocabulary shared by the whole library.
#pragma once
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/modules.h"
#include "vyrkestrum/host/paths.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/vyrbase/errors.h"
#include "vyrkestrum/vyrbase/globals.h"
