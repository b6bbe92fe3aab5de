#pragma once

namespace engine {

/// A frame of a large battle visits far more memory than the processor's cache of address translations covers in
/// pages of 4 kB, and each miss there costs as much as a miss in the data caches. So the heap first grows by one long
/// stride that the kernel may back with pages of 2 MB. Once a process; it changes no result.
void KeepTheHeapInLargePages();

}  // namespace engine
