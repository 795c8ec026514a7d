/*
 * Lists the sorted entry names of a directory under the fixture's root (the root itself for an
 * empty name) and adds or removes write permission on a path there.
 */
#include "file_tree_fixture.h"

#include <algorithm>

namespace vyr::test {

namespace fs = std::filesystem;

std::vector<std::string> FileTreeTest::Names(const std::string& Rel) const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Rel.empty() ? Root : P(Rel))) names.push_back(e.path().filename().string());
  // directory_iterator yields entries in no fixed order, so sorting is what lets tests compare
  // whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

void FileTreeTest::SetReadOnly(const std::string& Rel, bool ReadOnly) const {
  fs::permissions(P(Rel), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  ReadOnly ? fs::perm_options::remove : fs::perm_options::add);
}

}  // namespace vyr::test
