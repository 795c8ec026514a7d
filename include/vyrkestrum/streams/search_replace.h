// Search and replace between two memory streams.
// Docs: docs/streams.md
#pragma once
#include <functional>
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {

// Called for each occurrence: Found is the text found (marks included, in its own letter case);
// Replacement arrives set to the replacement text given to SearchAndReplace and may be changed
// (set it to Found to keep the occurrence as it is).
using TSearchReplaceCallback = std::function<void(const std::string& Found, std::string& Replacement)>;

// Copies Source into Target, replacing occurrences. With EndMark empty an occurrence is StartMark
// itself; otherwise it runs from StartMark to the first EndMark after it, both included (a
// StartMark without an EndMark after it is left alone). IgnoreCase compares the ASCII letters
// without regard to case. The search starts at the 1-based byte FromPos of Source (below 1 counts
// as 1; the bytes before it are copied unchanged) and replaces at most MaxCount occurrences (0 or
// less: all). Each occurrence becomes Replacement, or what OnFound (if assigned) makes of it.
// Source is read whole, from its beginning, and keeps its position; Target is emptied, receives
// the result and is left at position 0. Source and Target may be the same stream. Returns the
// number of occurrences replaced; an empty StartMark replaces nothing.
VYR_API Integer SearchAndReplace(TMemoryStream& Source, TMemoryStream& Target, const std::string& StartMark,
                         const std::string& EndMark, Boolean IgnoreCase, Integer FromPos, Integer MaxCount,
                         const std::string& Replacement, const TSearchReplaceCallback& OnFound);

}  // namespace vyr
