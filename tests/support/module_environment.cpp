// Starts the library's modules for a test program that links the library's objects directly
// (no shared library whose loading would start them). The steps run from a test environment,
// that is after every static object of the program exists, and end after the last test.
#include <gtest/gtest.h>

#include "vyrkestrum/host/modules.h"

namespace {

class ModuleEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { vyr::StartAllModules(); }
  void TearDown() override { vyr::EndAllModules(); }
};

[[maybe_unused]] ::testing::Environment* const Registered = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

}  // namespace
