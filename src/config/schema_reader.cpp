#include "config/schema_reader.hpp"

namespace quillmere::config::schema {

Failure wrong_type(const json::Value& value, std::string_view expected) {
  return {
      "expected " + std::string(expected) + ", found " + std::string(json::describe(value.kind)),
      value.offset};
}

Result<std::string> string(const json::Value& value) {
  if (value.kind != json::Kind::String) return std::unexpected(wrong_type(value, "a string"));
  return value.string;
}

Result<bool> boolean(const json::Value& value) {
  if (value.kind != json::Kind::Boolean) return std::unexpected(wrong_type(value, "a boolean"));
  return value.boolean;
}

Result<double> number(const json::Value& value) {
  if (value.kind != json::Kind::Number) return std::unexpected(wrong_type(value, "a number"));
  return value.number;
}

Result<json::Value> any(const json::Value& value) { return value; }

Failure duplicate_key(const json::Member& member) {
  return {"duplicate key `" + member.key + "`", member.key_offset};
}

Failure unknown_key(std::string_view what, const json::Member& member) {
  return {"unknown key `" + member.key + "` in " + std::string(what), member.key_offset};
}

Failure repeated_field(const json::Member& first, const json::Member& again) {
  std::string message = "duplicate key `" + again.key + "`";
  if (first.key != again.key) message += " (already given as `" + first.key + "`)";
  return {std::move(message), again.key_offset};
}

Failure missing_key(std::string_view what, std::string_view name, const json::Value& object) {
  return {"missing key `" + std::string(name) + "` in " + std::string(what), object.offset};
}

}  // namespace quillmere::config::schema
