// Module VYR_streams: typed reads and writes on streams, the mixed text-and-binary file stream
// with number scanners, and the XML tag reader.
// Docs: docs/streams.md
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/streams/mixed_stream.h"
#include "vyrkestrum/streams/number_scanning.h"
#include "vyrkestrum/streams/search_replace.h"
#include "vyrkestrum/streams/stream_text.h"
#include "vyrkestrum/streams/stream_values.h"
#include "vyrkestrum/streams/xml_tags.h"
