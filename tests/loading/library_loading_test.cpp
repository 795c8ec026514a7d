// Loads the runtime library and the plug-in at run time and checks the modules' counted start
// and end steps. This program does not link the library, so that loading really starts it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#ifdef _WIN32
#include <windows.h>
using Handle = HMODULE;
static Handle Load(const char* p) { return LoadLibraryA(p); }
static void* Sym(Handle h, const char* n) { return reinterpret_cast<void*>(GetProcAddress(h, n)); }
static bool Unload(Handle h) { return FreeLibrary(h) != 0; }
#else
#include <dlfcn.h>
using Handle = void*;
static Handle Load(const char* p) { return dlopen(p, RTLD_NOW | RTLD_LOCAL); }
static void* Sym(Handle h, const char* n) { return dlsym(h, n); }
static bool Unload(Handle h) { return dlclose(h) == 0; }
#endif

namespace {

// The library's entry points, by their C++ symbol names.
using StepProc = void (*)(int Module, bool Starting);
using SetObserverFn = void (*)(StepProc);
using StartLogFn = std::int32_t (*)(int* Out, std::int32_t MaxCount);
using StartCountFn = std::int32_t (*)(int Module);

std::vector<std::pair<int, bool>> Steps;
void RecordStep(int Module, bool Starting) { Steps.emplace_back(Module, Starting); }

template <class F>
F Get(Handle h, const char* Name) {
  void* p = Sym(h, Name);
  EXPECT_NE(p, nullptr) << Name;
  return reinterpret_cast<F>(p);
}

TEST(LibraryLoading, StartsInOrderCountsClientsAndEndsInReverse) {
  Handle rt = Load(VYR_RT_PATH);
  ASSERT_NE(rt, nullptr) << VYR_RT_PATH;
  auto startLog = Get<StartLogFn>(rt, "_ZN3vyr14ModuleStartLogEPNS_10TVyrModuleEi");
  auto setObserver = Get<SetObserverFn>(rt, "_ZN3vyr21SetModuleStepObserverEPFvNS_10TVyrModuleEbE");
  auto startCount = Get<StartCountFn>(rt, "_ZN3vyr16ModuleStartCountENS_10TVyrModuleE");
  auto procStat = Get<std::int64_t*>(rt, "_ZN3vyr8ProcStatE");
  ASSERT_TRUE(startLog && setObserver && startCount && procStat);

  int log[16] = {};
  ASSERT_EQ(startLog(log, 16), 9);
  for (int m = 0; m < 9; ++m) EXPECT_EQ(log[m], m) << "start number " << m;
  EXPECT_EQ(*procStat, 0);

  setObserver(RecordStep);
  // The plug-in starts the modules again: the counts rise, but no step runs twice.
  Handle reg = Load(VYR_REG_PATH);
  ASSERT_NE(reg, nullptr) << VYR_REG_PATH;
  // It uses every module but the processor's one.
  for (int m = 0; m < 8; ++m) EXPECT_EQ(startCount(m), 2);
  EXPECT_EQ(startCount(8), 1);
  ASSERT_TRUE(Unload(reg));
  for (int m = 0; m < 9; ++m) EXPECT_EQ(startCount(m), 1);
  EXPECT_TRUE(Steps.empty());

  ASSERT_TRUE(Unload(rt));
  ASSERT_EQ(Steps.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(Steps[static_cast<size_t>(i)].first, 8 - i) << "end number " << i;
    EXPECT_FALSE(Steps[static_cast<size_t>(i)].second);
  }
}

}  // namespace
