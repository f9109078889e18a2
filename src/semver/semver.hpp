// Semantic Versioning 2.0.0 (https://semver.org/spec/v2.0.0.html): parsing a
// version text and printing it in canonical form.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::semver {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  // Dot-separated identifiers after "-" and after "+", in order.
  std::vector<std::string> pre_release;
  std::vector<std::string> build;

  friend bool operator==(const Version&, const Version&) = default;
};

enum class ParseErrorKind : std::uint8_t {
  MissingPart,          // fewer than three numbers, or an empty identifier
  LeadingZero,          // a numeric part or numeric pre-release identifier like "01"
  Overflow,             // a number beyond 64 bits
  UnexpectedCharacter,  // anything outside the grammar
};

struct ParseError {
  ParseErrorKind kind;
  std::size_t position;  // byte offset into the text
};

// Accepts exactly the grammar's <valid semver>: no "v" prefix, no white space.
[[nodiscard]] std::expected<Version, ParseError> parse(std::string_view text);

// major.minor.patch, then "-" and the pre-release identifiers, then "+" and the
// build identifiers, each part only when present.
std::string to_string(const Version& version);

}  // namespace quillmere::semver
