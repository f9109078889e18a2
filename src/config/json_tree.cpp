#include "config/json_tree.hpp"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <utility>

namespace quillmere::config::json {
namespace {

// RFC 8259 section 2: the only white space between tokens.
bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Value of_kind(Kind kind) {
  Value value;
  value.kind = kind;
  return value;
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

  bool Null() { return add_scalar(Value{}); }
  bool Bool(bool b) {
    Value value = of_kind(Kind::Boolean);
    value.boolean = b;
    return add_scalar(std::move(value));
  }
  bool Int(int i) { return Double(i); }
  bool Uint(unsigned u) { return Double(u); }
  bool Int64(std::int64_t i) { return Double(static_cast<double>(i)); }
  bool Uint64(std::uint64_t u) { return Double(static_cast<double>(u)); }
  bool Double(double d) {
    Value value = of_kind(Kind::Number);
    value.number = d;
    return add_scalar(std::move(value));
  }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // not requested
  bool String(const char* s, rapidjson::SizeType length, bool) {
    Value value = of_kind(Kind::String);
    value.string.assign(s, length);
    return add_scalar(std::move(value));
  }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    const std::size_t start = scalar_start();
    open_.back()->members.push_back(Member{std::string(s, length), start, Value{}});
    cursor_ = stream_.Tell();
    return true;
  }
  bool StartObject() { return open_container(Kind::Object); }
  bool EndObject(rapidjson::SizeType) { return close_container(); }
  bool StartArray() { return open_container(Kind::Array); }
  bool EndArray(rapidjson::SizeType) { return close_container(); }

  bool too_deep() const { return too_deep_; }
  Value take_root() { return std::move(root_); }

 private:
  std::size_t scalar_start() const {
    std::size_t offset = skip_space(text_, cursor_);
    if (offset < text_.size() && (text_[offset] == ',' || text_[offset] == ':')) {
      offset = skip_space(text_, offset + 1);
    }
    return offset;
  }

  // Places a finished value in its parent and returns where it now lives.
  Value* place(Value value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Value& parent = *open_.back();
    if (parent.kind == Kind::Array) return &parent.items.emplace_back(std::move(value));
    return &(parent.members.back().value = std::move(value));
  }

  bool add_scalar(Value value) {
    value.offset = scalar_start();
    place(std::move(value));
    cursor_ = stream_.Tell();
    return true;
  }

  bool open_container(Kind kind) {
    if (open_.size() == MAX_DEPTH) {
      too_deep_ = true;
      return false;
    }
    const std::size_t offset = stream_.Tell();
    // Parents gain no other children while this one is open, so the pointer
    // stays valid.
    Value container = of_kind(kind);
    container.offset = offset;
    open_.push_back(place(std::move(container)));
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
};

}  // namespace

std::expected<Value, SyntaxError> parse(std::string_view text) {
  constexpr unsigned flags = rapidjson::kParseValidateEncodingFlag |
                             rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag |
                             rapidjson::kParseStopWhenDoneFlag;
  rapidjson::MemoryStream stream(text.data(), text.size());
  TreeBuilder builder(text, stream);
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
  if (result.IsError()) {
    if (builder.too_deep()) {
      return std::unexpected(SyntaxError{
          "arrays and objects nested deeper than " + std::to_string(MAX_DEPTH) + " levels",
          result.Offset()});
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
