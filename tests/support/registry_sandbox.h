// A registry for one test. POSIX: the store in a fresh temporary directory. Windows (the real
// registry, under Wine in a prefix of its own): keys under a name unique to the test, which the
// sandbox deletes again, like every key the test registers with Track.
#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "vyrkestrum/host/registry.h"

namespace vyr::test {

class RegistrySandbox {
 public:
  RegistrySandbox() : FTag(NextTag()) {
#ifndef _WIN32
    SetRegistryStoreDirectory(FDir.Path() + "/registry");
#endif
    Track(HKEY_CURRENT_USER, Base());
  }
  ~RegistrySandbox() {
#ifdef _WIN32
    for (const auto& [root, key] : FTracked) {
      TRegistry reg;
      reg.SetRootKey(root);
      reg.DeleteKey("\\" + key);
    }
#else
    SetRegistryStoreDirectory("");
#endif
  }
  RegistrySandbox(const RegistrySandbox&) = delete;
  RegistrySandbox& operator=(const RegistrySandbox&) = delete;

  // A key of HKEY_CURRENT_USER that belongs to this test alone.
  std::string Base() const { return "Software\\VyrkestrumTests\\" + FTag; }
  // A name no other test uses ("vt<tag><Suffix>"), e.g. for a file extension under the classes root.
  std::string Unique(const std::string& Suffix) const { return "vt" + FTag + Suffix; }
  // Deletes Key of Root when the sandbox goes.
  void Track(Cardinal Root, const std::string& Key) { FTracked.emplace_back(Root, Key); }
  // The store directory (POSIX).
  std::string StoreDir() const { return FDir.Path() + "/registry"; }

 private:
  static std::string NextTag() {
    static std::atomic<unsigned> counter{0};
    static const unsigned long long stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count() % 1000000007ULL);
    return std::to_string(stamp) + "x" + std::to_string(counter++);
  }

  TempDir FDir;
  std::string FTag;
  std::vector<std::pair<Cardinal, std::string>> FTracked;
};

}  // namespace vyr::test
