#include "platform/gtk/heap_tuning.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillmere::platform::gtk {

void return_large_blocks_to_the_system() {
#if defined(__GLIBC__)
  // glibc's initial threshold; setting it turns the dynamic adjustment off.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace quillmere::platform::gtk
