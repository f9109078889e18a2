// WHATWG URL Standard (https://url.spec.whatwg.org/): the basic URL parser
// and the URL serializer.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::url {

// Every failure of the basic URL parser maps to exactly one kind:
//
//   kind                    | the Standard's failures
//   ------------------------+------------------------------------------------
//   RelativeUrlWithoutBase  | no scheme and no base, or a base with an
//                           | opaque path ("missing-scheme-non-relative-URL")
//   EmptyHost               | a special URL whose host is missing or empty
//                           | ("host-missing"), or an empty host after a
//                           | userinfo
//   InvalidPort             | "port-invalid", "port-out-of-range"
//   InvalidIpv4Address      | the IPv4 parser's failures ("IPv4-*")
//   InvalidIpv6Address      | the IPv6 parser's failures ("IPv6-*")
//   InvalidDomainCharacter  | a forbidden domain code point in a domain, a
//                           | forbidden host code point in an opaque host
//   IdnaError               | domain to ASCII fails ("domain-to-ASCII")
//   Overflow                | input of 4 GiB or more
enum class ParseErrorKind : std::uint8_t {
  EmptyHost,
  IdnaError,
  InvalidPort,
  InvalidIpv4Address,
  InvalidIpv6Address,
  InvalidDomainCharacter,
  RelativeUrlWithoutBase,
  Overflow,
};

// The kind's name as written above, e.g. "EmptyHost".
std::string_view debug_text(ParseErrorKind kind);

struct ParseError {
  ParseErrorKind kind;
};

class Url;

// Parses `input` as an absolute URL (no base).
std::expected<Url, ParseError> parse(std::string_view input);
// Parses `input` against `base`.
std::expected<Url, ParseError> parse(std::string_view input, const Url& base);

}  // namespace quillmere::url
