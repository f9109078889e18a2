// libFuzzer entry: any bytes given to the configuration parser must give a
// configuration or an error, never a crash, leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/parse_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  const auto config = quillmere::config::parse_config(document);
  if (config) {
    static_cast<void>(quillmere::config::main_window_entry(*config).url.display_text());
  } else {
    static_cast<void>(config.error().debug_text());
  }
  return 0;
}
