#include "engine/scene/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine {

// The sanitizer's allocator keeps a heap of its own.
#if !defined(__SANITIZE_ADDRESS__)
namespace {

constexpr std::size_t kStride = std::size_t{1} << 30;           // bytes of address space, which cost nothing untouched
constexpr std::size_t kUsualPad = 128 * 1024;                   // bytes, malloc's own choice
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;  // bytes
constexpr std::size_t kProbe = 64 * 1024;                       // bytes: under the size that malloc maps on its own
constexpr int kMostProbes = 1024;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

/// Takes blocks until the heap has to grow, which it then does by a whole stride. Only once: where memory is
/// committed strictly, asking for a stride each time could fail.
std::uintptr_t GrowByAStride() {
  const std::uintptr_t before = HeapEnd();
  std::array<void*, kMostProbes> probes{};
  int taken = 0;
  mallopt(M_TOP_PAD, static_cast<int>(kStride));
  while (taken < kMostProbes && HeapEnd() == before) probes[taken++] = std::malloc(kProbe);
  for (int i = 0; i < taken; ++i) std::free(probes[i]);
  mallopt(M_TOP_PAD, static_cast<int>(kUsualPad));
  // Nor is the stride handed back later.
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  return before;
}

bool AskForLargePages() {
  const std::uintptr_t start = (GrowByAStride() + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = HeapEnd();
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the heap's own bounds.
  return end > start && madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) == 0;
}

}  // namespace

void KeepTheHeapInLargePages() { [[maybe_unused]] static const bool asked = AskForLargePages(); }
#else
void KeepTheHeapInLargePages() {}
#endif

}  // namespace engine
