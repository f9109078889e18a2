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

template <class Record>
struct Field {
  std::string_view name;
  std::string_view also;  // second spelling, empty if none
  bool required = false;
  std::optional<Failure> (*read)(const json::Value& value, Record& record) = nullptr;
};

template <class T>
struct MemberOf;
template <class T, class Record>
struct MemberOf<T Record::*> {
  using Owner = Record;
};

// The key `name` (also spelled `also`) is read by `Form` into `Member`.
template <auto Member, auto Form>
constexpr Field<typename MemberOf<decltype(Member)>::Owner> field(std::string_view name,
                                                                  std::string_view also = {}) {
  using Record = typename MemberOf<decltype(Member)>::Owner;
  return {name, also, false,
          [](const json::Value& value, Record& record) -> std::optional<Failure> {
            auto result = Form(value);
            if (!result) return std::move(result.error());
            record.*Member = std::move(*result);
            return std::nullopt;
          }};
}

template <class Record>
constexpr Field<Record> required(Field<Record> f) {
  f.required = true;
  return f;
}

enum class UnknownKeys : bool { Reject, Skip };

template <class Record>
struct RecordSchema {
  std::string_view what;  // names the record in messages, e.g. "a window entry"
  std::span<const Field<Record>> fields;
  UnknownKeys unknown_keys = UnknownKeys::Reject;
  // A rule over the finished record; gets the object for error positions.
  std::optional<Failure> (*check)(const Record& record, const json::Value& object) = nullptr;
};

// The parts of reading a record that do not depend on its type.
Failure unknown_key(std::string_view what, const json::Member& member);
Failure repeated_field(const json::Member& first, const json::Member& again);
Failure missing_key(std::string_view what, std::string_view name, const json::Value& object);

// Index of the field named `key` in either spelling.
template <class Record>
std::optional<std::size_t> find_field(std::span<const Field<Record>> fields, std::string_view key) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == key || (!fields[i].also.empty() && fields[i].also == key)) return i;
  }
  return std::nullopt;
}

// Reads `object` into `record`, whose members hold their defaults. Records
// nest several levels deep and hold many values, so each is read where it
// will live instead of being returned and moved up through every level.
template <class Record>
std::optional<Failure> read_record_into(const RecordSchema<Record>& schema,
                                        const json::Value& object, Record& record) {
  if (object.kind != json::Kind::Object) {
    return wrong_type(object, std::string(schema.what) + " object");
  }
  std::vector<const json::Member*> given(schema.fields.size(), nullptr);
  for (const json::Member& member : object.members) {
    const std::optional<std::size_t> index = find_field(schema.fields, member.key);
    if (!index) {
      if (schema.unknown_keys == UnknownKeys::Skip) continue;
      return unknown_key(schema.what, member);
    }
    if (given[*index]) return repeated_field(*given[*index], member);
    given[*index] = &member;
    if (auto failure = schema.fields[*index].read(member.value, record)) return failure;
  }
  for (std::size_t i = 0; i < schema.fields.size(); ++i) {
    if (schema.fields[i].required && !given[i]) {
      return missing_key(schema.what, schema.fields[i].name, object);
    }
  }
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
constexpr Field<typename MemberOf<decltype(Member)>::Owner> record_field(
    std::string_view name, std::string_view also = {}) {
  using Record = typename MemberOf<decltype(Member)>::Owner;
  return {name, also, false, [](const json::Value& value, Record& record) {
            return read_record_into(Schema, value, record.*Member);
          }};
}

// The key `name` holds null or a record described by `Schema`, read in place
// into the optional `Member`.
template <auto Member, const auto& Schema>
constexpr Field<typename MemberOf<decltype(Member)>::Owner> nullable_record_field(
    std::string_view name, std::string_view also = {}) {
  using Record = typename MemberOf<decltype(Member)>::Owner;
  return {name, also, false, [](const json::Value& value, Record& record) {
            auto& member = record.*Member;
            member.reset();
            if (value.kind == json::Kind::Null) return std::optional<Failure>{};
            return read_record_into(Schema, value, member.emplace());
          }};
}

// The key `name` holds an array of records described by `Schema`, each read in
// place into the vector `Member`.
template <auto Member, const auto& Schema>
constexpr Field<typename MemberOf<decltype(Member)>::Owner> record_array_field(
    std::string_view name, std::string_view also = {}) {
  using Record = typename MemberOf<decltype(Member)>::Owner;
  return {name, also, false,
          [](const json::Value& value, Record& record) -> std::optional<Failure> {
            if (value.kind != json::Kind::Array) return wrong_type(value, "an array");
            auto& records = record.*Member;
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
