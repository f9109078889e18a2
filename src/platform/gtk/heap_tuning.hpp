// How the UI process's heap gives memory back to the system.
#pragma once

namespace quillmere::platform::gtk {

// glibc raises its mmap threshold each time a large block is freed, after
// which GTK's and the engine's large, short-lived buffers (textures, icon
// and font caches at start-up) come from the main heap, whose freed pages
// stay with the process. A fixed threshold keeps them in mappings of their
// own that go back to the system when freed: about 13 MiB of the UI
// process's PSS here, for no measurable time. Call before GTK initialises.
void return_large_blocks_to_the_system();

}  // namespace quillmere::platform::gtk
