// JSON text (RFC 8259) read into a small tree that remembers where each key
// and value starts, so that later checks can point at the offending text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::config::json {

enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

struct Member;

struct Value {
  Kind kind = Kind::Null;
  std::size_t offset = 0;  // byte offset of the value's first character
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<Value> items;     // Array
  std::vector<Member> members;  // Object, in document order, duplicates kept
};

struct Member {
  std::string key;
  std::size_t key_offset = 0;  // the key's opening quote
  Value value;
};

struct SyntaxError {
  std::string message;
  std::size_t offset = 0;  // where reading stopped
};

// Nesting deeper than this is refused, so that walking the tree can recurse.
inline constexpr std::size_t MAX_DEPTH = 512;

// One JSON value with nothing but white space after it. Strings must be valid
// UTF-8; numbers are read as the nearest double.
[[nodiscard]] std::expected<Value, SyntaxError> parse(std::string_view text);

// "null", "a boolean", "a number", "a string", "an array", "an object".
std::string_view describe(Kind kind);

struct Position {
  std::size_t line;    // 1-based, counted by line feeds
  std::size_t column;  // 1-based, in characters: UTF-8 continuation bytes do not count
};
Position position_at(std::string_view text, std::size_t offset);

}  // namespace quillmere::config::json
