// The one reader that walks record descriptions. A record is described once,
// as data: its keys with their second spellings, the form each value takes
// (which also says where null is accepted), which keys are required, whether
// unknown keys are rejected or skipped, and an optional rule over the whole
// record. Defaults are the member initializers of the record type.
#pragma once

#include <cstddef>
#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/json_tree.hpp"

namespace quillmere::config::schema {

struct Failure {
  std::string message;
  std::size_t offset;  // byte offset into the document
};

template <class T>
using Result = std::expected<T, Failure>;

Failure wrong_type(const json::Value& value, std::string_view expected);

// Forms: each reads one JSON value as a T, or fails pointing at the value.
Result<std::string> string(const json::Value& value);
Result<bool> boolean(const json::Value& value);
Result<double> number(const json::Value& value);
// For keys whose values nothing constrains: any JSON value, kept as it is.
Result<json::Value> any(const json::Value& value);

// A value given as a string, turned into its value by `Convert`, which may
// still reject the text.
template <auto Convert>
auto string_as(const json::Value& value) -> decltype(Convert(value)) {
  if (value.kind != json::Kind::String) return std::unexpected(wrong_type(value, "a string"));
  return Convert(value);
}

template <auto Form>
using FormType = typename std::invoke_result_t<decltype(Form), const json::Value&>::value_type;

template <auto Form>
Result<std::optional<FormType<Form>>> nullable(const json::Value& value) {
  if (value.kind == json::Kind::Null) return std::nullopt;
  auto inner = Form(value);
  if (!inner) return std::unexpected(std::move(inner.error()));
  return std::move(*inner);
}

template <auto Form>
Result<std::vector<FormType<Form>>> array_of(const json::Value& value) {
  if (value.kind != json::Kind::Array) return std::unexpected(wrong_type(value, "an array"));
  std::vector<FormType<Form>> result;
  result.reserve(value.items.size());
  for (const json::Value& item : value.items) {
    auto inner = Form(item);
    if (!inner) return std::unexpected(std::move(inner.error()));
    result.push_back(std::move(*inner));
  }
  return result;
}

Failure duplicate_key(const json::Member& member);

// An object taking any keys, each once.
template <auto Form>
Result<std::map<std::string, FormType<Form>>> map_of(const json::Value& value) {
  if (value.kind != json::Kind::Object) return std::unexpected(wrong_type(value, "an object"));
  std::map<std::string, FormType<Form>> result;
  for (const json::Member& member : value.members) {
    if (result.contains(member.key)) return std::unexpected(duplicate_key(member));
    auto inner = Form(member.value);
    if (!inner) return std::unexpected(std::move(inner.error()));
    result.emplace(member.key, std::move(*inner));
  }
  return result;
}

// One key of a record. The record's type is left out so that one reader
// walks every record: `read` is only ever given the record that `owner`
// names, which RecordSchema checks when it is built.
struct Field {
  std::string_view name;
  std::string_view also;  // second spelling, empty if none
  bool required = false;
  const void* owner = nullptr;
  std::optional<Failure> (*read)(const json::Value& value, void* record) = nullptr;
};

// Stands for the record type `Record` in Field::owner.
template <class Record>
inline constexpr char OWNER_TAG = 0;

template <class T>
struct MemberOf;
template <class T, class Record>
struct MemberOf<T Record::*> {
  using Owner = Record;
};

// Reads `value` by `Form` into `target`. Kept out of line: there is one copy
// for each form and member type, however many keys use it, and the reader of
// each key only finds its member.
template <auto Form, class T>
[[gnu::noinline]] std::optional<Failure> read_form_into(const json::Value& value, T& target) {
  auto result = Form(value);
  if (!result) return std::move(result.error());
  target = std::move(*result);
  return std::nullopt;
}

// The key `name` (also spelled `also`) is read by `Form` into `Member`.
template <auto Member, auto Form>
constexpr Field field(std::string_view name, std::string_view also = {}) {
  using Record = typename MemberOf<decltype(Member)>::Owner;
  return {name, also, false, &OWNER_TAG<Record>, [](const json::Value& value, void* record) {
            return read_form_into<Form>(value, static_cast<Record*>(record)->*Member);
          }};
}

constexpr Field required(Field f) {
  f.required = true;
  return f;
}

enum class UnknownKeys : bool { Reject, Skip };

// How a record is read, whatever its type.
struct RecordShape {
  std::string_view what;  // names the record in messages, e.g. "a window entry"
  std::span<const Field> fields;
  UnknownKeys unknown_keys = UnknownKeys::Reject;
};

template <class Record>
struct RecordSchema {
  // Built at compile time, so that a field of another record is an error
  // there.
  consteval RecordSchema(std::string_view what, std::span<const Field> fields,
                         UnknownKeys unknown_keys = UnknownKeys::Reject,
                         std::optional<Failure> (*check)(const Record&,
                                                         const json::Value&) = nullptr)
      : shape{what, fields, unknown_keys}, check(check) {
    for (const Field& f : fields) {
      if (f.owner != &OWNER_TAG<Record>) throw "a field of another record";
    }
  }

  RecordShape shape;
  // A rule over the finished record; gets the object for error positions.
  std::optional<Failure> (*check)(const Record& record, const json::Value& object);
};

// Reads the members of `object` into `record` by the fields of `shape`;
// `record` is of the type the fields were made for.
std::optional<Failure> read_fields(const RecordShape& shape, const json::Value& object,
                                   void* record);

// Reads `object` into `record`, whose members hold their defaults. Records
// nest several levels deep and hold many values, so each is read where it
// will live instead of being returned and moved up through every level.
template <class Record>
std::optional<Failure> read_record_into(const RecordSchema<Record>& schema,
                                        const json::Value& object, Record& record) {
  if (auto failure = read_fields(schema.shape, object, &record)) return failure;
  if (schema.check) return schema.check(record, object);
  return std::nullopt;
}

template <class Record>
Result<Record> read_record(const RecordSchema<Record>& schema, const json::Value& object) {
  Result<Record> result(std::in_place);
  if (auto failure = read_record_into(schema, object, *result)) {
    return std::unexpected(std::move(*failure));
  }
  return result;
}

// The form of a value described by `Schema`.
template <const auto& Schema>
auto record(const json::Value& value) {
  return read_record(Schema, value);
}

// The key `name` (also spelled `also`) holds a record described by `Schema`,
// read in place into `Member`.
template <auto Member, const auto& Schema>
constexpr Field record_field(std::string_view name, std::string_view also = {}) {
  using Record = typename MemberOf<decltype(Member)>::Owner;
  return {name, also, false, &OWNER_TAG<Record>, [](const json::Value& value, void* record) {
            return read_record_into(Schema, value, static_cast<Record*>(record)->*Member);
          }};
}

// The key `name` holds null or a record described by `Schema`, read in place
// into the optional `Member`.
template <auto Member, const auto& Schema>
constexpr Field nullable_record_field(std::string_view name, std::string_view also = {}) {
  using Record = typename MemberOf<decltype(Member)>::Owner;
  return {name, also, false, &OWNER_TAG<Record>, [](const json::Value& value, void* record) {
            auto& member = static_cast<Record*>(record)->*Member;
            member.reset();
            if (value.kind == json::Kind::Null) return std::optional<Failure>{};
            return read_record_into(Schema, value, member.emplace());
          }};
}

// The key `name` holds an array of records described by `Schema`, each read in
// place into the vector `Member`.
template <auto Member, const auto& Schema>
constexpr Field record_array_field(std::string_view name, std::string_view also = {}) {
  using Record = typename MemberOf<decltype(Member)>::Owner;
  return {name, also, false, &OWNER_TAG<Record>,
          [](const json::Value& value, void* record) -> std::optional<Failure> {
            if (value.kind != json::Kind::Array) return wrong_type(value, "an array");
            auto& records = static_cast<Record*>(record)->*Member;
            records.clear();
            records.reserve(value.items.size());
            for (const json::Value& item : value.items) {
              if (auto failure = read_record_into(Schema, item, records.emplace_back())) {
                return failure;
              }
            }
            return std::nullopt;
          }};
}

}  // namespace quillmere::config::schema
