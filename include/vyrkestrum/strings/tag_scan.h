// Finding XML-like tags in a string: a forgiving reader, not a validating XML parser, close to the
// stream tag reader (ReadNextTagInStream); docs/strings-parsing.md lists the differences.
//
// A tag runs from "<" to the next ">"; a "<" with another "<" before that ">" is plain text.
// Its name is the text up to the first white space (blank, tab, CR or LF) or, in an empty-element
// tag "<name ... />", up to the "/>"; names are compared without regard to ASCII case. The
// attribute text is what follows the name up to ">" or "/>", white space trimmed at both ends.
// Comments "<!-- ... -->" are skipped up to their "-->", other "<!...>" up to their ">". An end
// tag is a tag whose name begins with "/" ("</row>" is named "/row"). Entities are not decoded
// and nesting is not tracked. Every function is linear in the text it scans.
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Reads the next tag from pos. s1 receives its attribute text and, for a start tag that is not
// an empty element, s2 the text up to its first end tag "</name>" (or to the end of s when there
// is none); pos moves past what was read. The result is the 0-based index of the tag's name in
// names, -1 for a tag whose name is not there, and -2 when no tag is left (s1, s2 empty and pos
// past the end of s).
VYR_API Integer ReadNextTagInString(const std::string& s, Integer& pos, const std::vector<std::string>& names, std::string& s1,
                            std::string& s2);

// Finds the next tag from position a whose name is in names, skipping all others, without
// reading its contents: a and b receive the positions of its "<" and ">", s1 its attribute
// text, and flag is true for an empty-element tag. The result is the 0-based index of the name
// in names, or -1 (a = b = 0, s1 empty, flag false) when there is none.
VYR_API Integer DetectNextTagInString(const std::string& s, Integer& a, Integer& b, const std::vector<std::string>& names,
                              std::string& s1, Boolean& flag);

// Finds the first element named tag from position start: s1 receives its attribute text and s2
// its contents (up to the first "</tag>", empty for an empty-element tag). The result is the
// position of its "<", or 0 (s1, s2 empty) when there is none.
VYR_API Integer ScanStringForXMLTag(const std::string& s, Integer start, const std::string& tag, std::string& s1,
                            std::string& s2);

}  // namespace vyr
