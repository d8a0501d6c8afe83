// A host loads and unloads its exporter over and over. This program does not link the library.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdio>

namespace {

void exportThroughPlugin() {
  void* plugin = dlopen(ZQR_PLUGIN, RTLD_NOW);
  ASSERT_NE(plugin, nullptr) << dlerror();
  const auto exportOneFile =
      reinterpret_cast<bool (*)(const char*)>(dlsym(plugin, "exportOneFile"));
  ASSERT_TRUE(exportOneFile("reloaded.zqr"));
  ASSERT_EQ(std::remove("reloaded.zqr"), 0);
  ASSERT_EQ(dlclose(plugin), 0);
}

// It takes a build by clang to put this to the test: GCC emits symbols that prevent unloading.
TEST(Plugin, IsReloadedInFlatMemory) {
  ASSERT_NO_FATAL_FAILURE(exportThroughPlugin());
  const std::size_t heapAtFirst = mallinfo2().uordblks;
  for (int load = 2; load <= 2000; ++load) {
    ASSERT_NO_FATAL_FAILURE(exportThroughPlugin()) << "at load " << load;
  }
  // More than malloc's own cache can hold, and less than one abandoned OpenSSL context.
  constexpr std::size_t kSlack = 256 * 1024;
  EXPECT_LT(mallinfo2().uordblks, heapAtFirst + kSlack);
}

}  // namespace
