/*
 * Reads parsed JSON values as typed values and fills records from a table of fields. Each failure
 * is a message with a byte offset, and the first one ends the reading. `read_fields` takes the
 * object's members in document order and hands each matched value to its field's reader, which
 * writes into the record. Only after that does it look for absent required keys, so a bad value is
 * reported ahead of a missing key.
 */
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

namespace {

Failure unknown_key(std::string_view what, const json::Member& member) {
  return {"unknown key `" + member.key + "` in " + std::string(what), member.key_offset};
}

Failure repeated_field(const json::Member& first, const json::Member& again) {
  std::string message = "duplicate key `" + again.key + "`";
  // When the two keys are different spellings of one field, the second alone would not show what
  // it repeats, so the first is named too.
  if (first.key != again.key) message += " (already given as `" + first.key + "`)";
  return {std::move(message), again.key_offset};
}

Failure missing_key(std::string_view what, std::string_view name, const json::Value& object) {
  return {"missing key `" + std::string(name) + "` in " + std::string(what), object.offset};
}

// Index of the field named `key` in either spelling.
std::optional<std::size_t> find_field(std::span<const Field> fields, std::string_view key) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Without the emptiness test, a document key "" would match the first field that has no second
    // spelling.
    if (fields[i].name == key || (!fields[i].also.empty() && fields[i].also == key)) return i;
  }
  return std::nullopt;
}

}  // namespace

// A failure leaves `record` partly filled: fields read before it keep their new values.
std::optional<Failure> read_fields(const RecordShape& shape, const json::Value& object,
                                   void* record) {
  if (object.kind != json::Kind::Object) {
    return wrong_type(object, std::string(shape.what) + " object");
  }
  // Slot i points to the member that supplied field i, or is null; it serves both the duplicate
  // check and the missing-key check.
  std::vector<const json::Member*> given(shape.fields.size(), nullptr);
  for (const json::Member& member : object.members) {
    const std::optional<std::size_t> index = find_field(shape.fields, member.key);
    if (!index) {
      if (shape.unknown_keys == UnknownKeys::Skip) continue;
      return unknown_key(shape.what, member);
    }
    // Tested before the read, so a repeated key never overwrites the value already stored. Both
    // spellings lead to the same slot.
    if (given[*index]) return repeated_field(*given[*index], member);
    given[*index] = &member;
    if (auto failure = shape.fields[*index].read(member.value, record)) return failure;
  }
  // Goes in table order, so of several missing keys the first in the table is named. A key given
  // as null counts as present here.
  for (std::size_t i = 0; i < shape.fields.size(); ++i) {
    if (shape.fields[i].required && !given[i]) {
      return missing_key(shape.what, shape.fields[i].name, object);
    }
  }
  return std::nullopt;
}

}  // namespace quillmere::config::schema
