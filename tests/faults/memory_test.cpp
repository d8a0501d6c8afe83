// Every allocation of an export fails in turn. This program replaces operator new.

#include <algorithm>
#include <cstdlib>
#include <new>

#include "support/fixtures.h"
#include "support/sample.h"

namespace {

// While it lives, the allocation after the first `allowed` fails, and the later ones too if the
// shortage is `lasting`.
class MemoryShortage {
 public:
  MemoryShortage(long allowed, bool lasting) : allowed_(allowed), lasting_(lasting) {
    current_ = this;
  }
  ~MemoryShortage() { current_ = nullptr; }

  bool struck() const { return allowed_ < 0; }

  static bool refusesNext() {
    if (!current_) return false;
    const long left = current_->allowed_--;
    return left == 0 || (left < 0 && current_->lasting_);
  }

 private:
  static inline MemoryShortage* current_ = nullptr;
  long allowed_;
  bool lasting_;
};

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return MemoryShortage::refusesNext() ? nullptr : std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}
// Not inlined, or the compiler would take free() for a mismatch with new.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace zqr::test {
namespace {

class MemoryFault : public InScratchDirectory {
 protected:
  const std::vector<Extract> extracts = sampleExtracts(3);
  const std::vector<Step> steps = sampleSteps("out", extracts);
};

TEST_F(MemoryFault, LeavesNoFileOrOneOfWholeObjectsToAHostThatUnwinds) {
  for (const bool lasting : {false, true}) {
    int removed = 0;
    for (long allowed = 0;; ++allowed) {
      SCOPED_TRACE(allowed);
      std::filesystem::remove("out.zqr");
      try {
        const MemoryShortage shortage(allowed, lasting);
        ZQRLib lib;
        run(steps, lib);
        ASSERT_FALSE(shortage.struck()) << "the failure was swallowed";
        break;
      } catch (const std::bad_alloc&) {
      }
      if (files().empty()) {
        ++removed;
        continue;
      }
      // The shortage came between two objects, and the destructor finished the file there.
      const std::vector<Extract> written = decodeFile("out.zqr").extracts;
      ASSERT_TRUE(std::equal(written.begin(), written.end(), extracts.begin()));
    }
    EXPECT_GT(removed, 0);
    EXPECT_EQ(decodeFile("out.zqr").extracts, extracts);
  }
}

TEST_F(MemoryFault, NeverPassesOffADamagedFileToAHostThatTriesAgain) {
  const auto runWithRetry = [&](ZQRLib& lib) {
    for (const Step& step : steps) {
      try {
        step(lib);
      } catch (const std::bad_alloc&) {
        step(lib);
      }
    }
  };
  bool struck = true;
  for (long allowed = 0; struck; ++allowed) {
    SCOPED_TRACE(allowed);
    std::filesystem::remove("out.zqr");
    try {
      ZQRLib lib;
      const MemoryShortage shortage(allowed, false);
      runWithRetry(lib);
      struck = shortage.struck();
    } catch (const ZQRLibErr&) {
      ASSERT_EQ(files(), Files{});
      continue;
    }
    std::vector<Extract> written = decodeFile("out.zqr").extracts;
    ASSERT_EQ(written.size(), extracts.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      // A factory that fails has used up an index, and perhaps a rake number.
      written[i].index = extracts[i].index;
      if (written[i].description == "Rake 2 - wake") written[i].description = "Rake 1 - wake";
    }
    ASSERT_EQ(written, extracts);
  }
}

TEST_F(MemoryFault, OnTopOfAFullDiskLeavesNoDamagedFile) {
  for (const std::size_t limit : {100u, 650u, 3000u}) {
    bool struck = true;
    for (long allowed = 0; struck; ++allowed) {
      {
        const FullDisk disk(limit, FullDisk::kForOneWrite);
        const MemoryShortage shortage(allowed, true);
        try {
          ZQRLib lib;
          run(steps, lib);
        } catch (const ZQRLibErr&) {
        } catch (const std::bad_alloc&) {
        }
        struck = shortage.struck();
      }
      if (!files().empty()) {
        ASSERT_NO_THROW(decodeFile("out.zqr")) << limit << ", " << allowed;
      }
      std::filesystem::remove("out.zqr");
    }
  }
}

}  // namespace
}  // namespace zqr::test
