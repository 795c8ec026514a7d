// The registry store's file reader under arbitrary bytes: it must accept or refuse without fault,
// and what it accepts must be written and read back to the same file.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "host/registry/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace vyr::detail;
  const std::string file(reinterpret_cast<const char*>(Data), Size);
  const std::u16string root = u"HKEY_CURRENT_USER";
  RegFileKey tree;
  std::string error;
  if (!ParseRegFile(file, root, tree, error)) {
    FUZZ_CHECK(!error.empty(), "a refusal without a reason");
    return 0;
  }
  const std::string written = FormatRegFile(tree, root);
  RegFileKey again;
  FUZZ_CHECK(ParseRegFile(written, root, again, error), "the written file does not read: " + error);
  FUZZ_CHECK(FormatRegFile(again, root) == written, "the written file reads back differently");
  return 0;
}
