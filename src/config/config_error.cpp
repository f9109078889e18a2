/*
 * Renders an error as a single string; the escaping keeps a quote inside the message from ending
 * it early.
 */
#include "config/config_error.hpp"

namespace quillmere::config {

std::string ConfigError::debug_text() const {
  std::string text = "Error(\"";
  for (const char c : message) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  text += "\", line: " + std::to_string(line) + ", column: " + std::to_string(column) + ")";
  return text;
}

}  // namespace quillmere::config
