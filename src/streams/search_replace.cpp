/*
 * Replaces marked spans of a memory stream's bytes and writes the result to another memory stream.
 * The source is copied into a string and searched, in a lower-cased copy when case is ignored. The
 * output is rebuilt from the unmatched text and a replacement for each hit, which the callback may
 * change. At the end the target is cleared, filled and rewound.
 */
#include "vyrkestrum/streams/search_replace.h"

#include <algorithm>

#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/streams/stream_values.h"

namespace vyr {

Integer SearchAndReplace(TMemoryStream& Source, TMemoryStream& Target, const std::string& StartMark,
                         const std::string& EndMark, Boolean IgnoreCase, Integer FromPos, Integer MaxCount,
                         const std::string& Replacement, const TSearchReplaceCallback& OnFound) {
  const std::string text(static_cast<const char*>(Source.Memory()), static_cast<std::size_t>(Source.Size()));
  // Searches run in a lower-case copy when case does not count; positions are the same.
  const std::string lowered = IgnoreCase ? LowerCase(text) : std::string();
  const std::string& haystack = IgnoreCase ? lowered : text;
  const std::string startMark = IgnoreCase ? LowerCase(StartMark) : StartMark;
  const std::string endMark = IgnoreCase ? LowerCase(EndMark) : EndMark;

  // FromPos counts from 1 and is clamped into 0..size. For example, FromPos 3 on "abcdef" keeps
  // "ab" as it is and searches from index 2.
  std::size_t pos =
      static_cast<std::size_t>(std::clamp<Int64>(static_cast<Int64>(FromPos) - 1, 0, static_cast<Int64>(text.size())));
  std::string result = text.substr(0, pos);
  Integer count = 0;
  // An empty start mark matches nothing, and a MaxCount of zero or below sets no limit.
  while (!startMark.empty() && (MaxCount <= 0 || count < MaxCount)) {
    const std::size_t first = haystack.find(startMark, pos);
    if (first == std::string::npos) break;
    std::size_t last = first + startMark.size();
    if (!endMark.empty()) {
      const std::size_t end = haystack.find(endMark, last);
      // A start mark with no end mark after it ends the search, and the rest is copied unchanged.
      if (end == std::string::npos) break;
      last = end + endMark.size();
    }
    result.append(text, pos, first - pos);
    std::string replacement = Replacement;
    // The callback gets the matched text in its original case, not the lowered copy.
    if (OnFound) OnFound(text.substr(first, last - first), replacement);
    result += replacement;
    pos = last;
    ++count;
  }
  result.append(text, pos, std::string::npos);

  Target.Clear();
  WriteStringStream(Target, result);
  Target.SetPosition(0);
  return count;
}

}  // namespace vyr
