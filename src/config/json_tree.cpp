#include "config/json_tree.hpp"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "text/utf8_lead.hpp"

namespace quillmere::config::json {
namespace {

// RFC 8259 section 2: the only white space between tokens.
bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Well-formed UTF-8 (text::utf8_lead): no overlong forms, no surrogates,
// nothing above U+10FFFF. This is at least as strict as the reader's own
// check, so text that passes can be read without it.
bool is_well_formed_utf8(std::string_view text) {
  const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = byte + text.size();
  while (byte != end) {
    // Eight ASCII bytes at a time, the common case.
    std::uint64_t word = 0;
    while (end - byte >= 8 && (std::memcpy(&word, byte, 8), (word & 0x8080808080808080U) == 0)) {
      byte += 8;
    }
    if (byte == end) break;
    const auto lead = text::utf8_lead(*byte);
    if (!lead) return false;
    const std::size_t tail = lead->continuation_bytes;
    if (static_cast<std::size_t>(end - byte) <= tail) return false;
    if (tail > 0 && (byte[1] < lead->first_low || byte[1] > lead->first_high)) return false;
    for (std::size_t i = 2; i <= tail; ++i) {
      if ((byte[i] & 0xC0) != 0x80) return false;
    }
    byte += tail + 1;
  }
  return true;
}

std::size_t skip_space(std::string_view text, std::size_t offset) {
  while (offset < text.size() && is_json_space(text[offset])) ++offset;
  return offset;
}

// SAX handler that assembles the tree. The reader calls it for every token
// except "," and ":", so a scalar starts at the first character after the end
// of the previous token, its white space and at most one separator.
//
// rapidjson::MemoryStream is read through a reference (no local copies), so
// Tell() is current inside callbacks: after a scalar or key, on the bracket
// for the start or end of an array or object.
class TreeBuilder {
 public:
  TreeBuilder(std::string_view text, const rapidjson::MemoryStream& stream)
      : text_(text), stream_(stream) {}

  bool Null() {
    add_scalar(Kind::Null);
    return true;
  }
  bool Bool(bool b) {
    add_scalar(Kind::Boolean).boolean = b;
    return true;
  }
  // Numbers arrive as their text: rapidjson 1.1's full-precision conversion
  // passes zero to __builtin_clzll for a zero of many digits ("0.000...0"),
  // which is undefined. glibc's strtod rounds correctly too, and the C
  // locale keeps "." the decimal point whatever the process's locale.
  bool RawNumber(const char* s, rapidjson::SizeType length, bool) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    errno = 0;
    const double number = strtod_l(std::string(s, length).c_str(), nullptr, c_locale);
    // A number too small for a double reads as zero, as rapidjson reads it.
    if (errno == ERANGE && std::isinf(number)) {
      number_too_big_at_ = scalar_start();
      return false;
    }
    add_scalar(Kind::Number).number = number;
    return true;
  }
  // Not called: the reader gives every number to RawNumber.
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool String(const char* s, rapidjson::SizeType length, bool) {
    add_scalar(Kind::String).string.assign(s, length);
    return true;
  }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    Member& member = open_.back()->members.emplace_back();
    member.key.assign(s, length);
    member.key_offset = scalar_start();
    cursor_ = stream_.Tell();
    return true;
  }
  bool StartObject() { return open_container(Kind::Object); }
  bool EndObject(rapidjson::SizeType) { return close_container(); }
  bool StartArray() { return open_container(Kind::Array); }
  bool EndArray(rapidjson::SizeType) { return close_container(); }

  bool too_deep() const { return too_deep_; }
  std::optional<std::size_t> number_too_big_at() const { return number_too_big_at_; }
  Value take_root() { return std::move(root_); }

 private:
  std::size_t scalar_start() const {
    std::size_t offset = skip_space(text_, cursor_);
    if (offset < text_.size() && (text_[offset] == ',' || text_[offset] == ':')) {
      offset = skip_space(text_, offset + 1);
    }
    return offset;
  }

  // A new, empty value in the open container (or the root), built in place:
  // values are large, and moving each one into its parent costs more than
  // reading it.
  Value& new_value(Kind kind, std::size_t offset) {
    Value* value = &root_;
    if (!open_.empty()) {
      Value& parent = *open_.back();
      value =
          parent.kind == Kind::Array ? &parent.items.emplace_back() : &parent.members.back().value;
    }
    value->kind = kind;
    value->offset = offset;
    return *value;
  }

  Value& add_scalar(Kind kind) {
    Value& value = new_value(kind, scalar_start());
    cursor_ = stream_.Tell();
    return value;
  }

  bool open_container(Kind kind) {
    if (open_.size() == MAX_DEPTH) {
      too_deep_ = true;
      return false;
    }
    const std::size_t offset = stream_.Tell();
    // Parents gain no other children while this one is open, so the pointer
    // stays valid.
    Value& container = new_value(kind, offset);
    // Room for a typical object or array at once, instead of growing and
    // moving its values through sizes 1, 2, 4 and 8.
    if (kind == Kind::Object) {
      container.members.reserve(8);
    } else {
      container.items.reserve(4);
    }
    open_.push_back(&container);
    cursor_ = offset + 1;
    return true;
  }

  bool close_container() {
    open_.pop_back();
    cursor_ = stream_.Tell() + 1;
    return true;
  }

  std::string_view text_;
  const rapidjson::MemoryStream& stream_;
  std::size_t cursor_ = 0;
  std::vector<Value*> open_;
  Value root_;
  bool too_deep_ = false;
  std::optional<std::size_t> number_too_big_at_;
};

template <unsigned Flags>
rapidjson::ParseResult read(rapidjson::MemoryStream& stream, TreeBuilder& builder) {
  constexpr unsigned ALL_FLAGS = Flags | rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseStopWhenDoneFlag;
  rapidjson::Reader reader;
  return reader.Parse<ALL_FLAGS>(stream, builder);
}

}  // namespace

std::expected<Value, SyntaxError> parse(std::string_view text) {
  rapidjson::MemoryStream stream(text.data(), text.size());
  TreeBuilder builder(text, stream);
  // Checking the encoding of the whole text up front is several times faster
  // than the reader's check character by character. Text that fails is read
  // with the reader's check, which finds and names the first bad string.
  const rapidjson::ParseResult result =
      is_well_formed_utf8(text) ? read<rapidjson::kParseNoFlags>(stream, builder)
                                : read<rapidjson::kParseValidateEncodingFlag>(stream, builder);
  if (result.IsError()) {
    if (builder.too_deep()) {
      return std::unexpected(SyntaxError{
          "arrays and objects nested deeper than " + std::to_string(MAX_DEPTH) + " levels",
          result.Offset()});
    }
    if (const auto at = builder.number_too_big_at()) {
      return std::unexpected(
          SyntaxError{rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig), *at});
    }
    // The reader takes a NUL byte for the end of the text.
    if (result.Offset() < text.size() && text[result.Offset()] == '\0') {
      return std::unexpected(SyntaxError{"unexpected NUL character", result.Offset()});
    }
    return std::unexpected(
        SyntaxError{rapidjson::GetParseError_En(result.Code()), result.Offset()});
  }
  const std::size_t rest = skip_space(text, stream.Tell());
  if (rest != text.size()) {
    return std::unexpected(SyntaxError{"trailing characters after the JSON value", rest});
  }
  return builder.take_root();
}

std::string_view describe(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}

Position position_at(std::string_view text, std::size_t offset) {
  Position position{1, 1};
  const std::size_t end = offset < text.size() ? offset : text.size();
  for (std::size_t i = 0; i < end; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++position.line;
      position.column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      ++position.column;
    }
  }
  return position;
}

}  // namespace quillmere::config::json
