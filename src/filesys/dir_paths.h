// Small path helpers of the directory operations: splitting a path into directory part and
// name, and joining with the separator the path already uses.
#pragma once
#include <string>

namespace vyr::detail {

// Whether C separates path components: "\" and "/" (Windows takes both too).
bool IsSeparator(char C);

// The directory part of Path, up to and including its last separator or drive colon.
std::string DirPart(const std::string& Path);
// What follows the directory part.
std::string NamePart(const std::string& Path);

// Path with a separator at its end ("" stays ""): "\" on Windows; on POSIX "/" when the path
// uses "/" and no "\", so that listed paths stay plain POSIX paths there.
std::string WithSeparator(const std::string& Path);

// Path without the separators at its end (a root keeps its own).
std::string WithoutSeparator(const std::string& Path);

// The mask as the search takes it: upper-cased where the file system ignores case (the
// Windows listings report upper-case directory parts), unchanged elsewhere, so that POSIX
// directory parts keep the case they exist in.
std::string SearchCase(const std::string& Mask);

bool IsDotEntry(const std::string& Name);

}  // namespace vyr::detail
