// Why the configuration document was rejected, and where.
#pragma once

#include <cstddef>
#include <string>

namespace quillmere::config {

struct ConfigError {
  std::string message;
  // 1-based; the column counts characters (UTF-8 sequences), not bytes.
  std::size_t line = 1;
  std::size_t column = 1;

  // Error("<message>", line: L, column: C), with `"` and `\` in the message
  // escaped by a backslash.
  std::string debug_text() const;
};

}  // namespace quillmere::config
