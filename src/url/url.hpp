// WHATWG URL Standard (https://url.spec.whatwg.org/): the basic URL parser
// and the URL serializer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::url {

// Every failure of the basic URL parser maps to exactly one kind:
//
//   kind                    | the Standard's failures
//   ------------------------+------------------------------------------------
//   RelativeUrlWithoutBase  | no scheme and no base, or a base with an
//                           | opaque path ("missing-scheme-non-relative-URL")
//   EmptyHost               | "host-missing": a special URL whose host is
//                           | missing or empty, an empty host after a
//                           | userinfo, or an empty host before a port
//   InvalidPort             | "port-invalid", "port-out-of-range"
//   InvalidIpv4Address      | the IPv4 parser's failures ("IPv4-*")
//   InvalidIpv6Address      | the IPv6 parser's failures ("IPv6-*")
//   InvalidDomainCharacter  | a forbidden domain code point in a domain, a
//                           | forbidden host code point in an opaque host
//   IdnaError               | domain to ASCII fails ("domain-to-ASCII"),
//                           | U+FFFD from invalid UTF-8 in a domain included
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

namespace detail {

// The Standard's URL record, as the parser builds it. Hosts are kept in
// their serialized form; that is all the parser and the serializer need.
struct UrlRecord {
  std::string scheme;
  std::string username;
  std::string password;
  std::optional<std::string> host;
  std::optional<std::uint16_t> port;
  // Segments of a list path, or the single string of an opaque path.
  std::vector<std::string> path;
  bool opaque_path = false;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

class BasicParser;

}  // namespace detail

// A parsed URL. Only the parser makes one, so every Url is valid and its
// href is the Standard's serialization.
class Url {
 public:
  const std::string& href() const { return href_; }
  std::string_view scheme() const { return record_.scheme; }
  std::string_view username() const { return record_.username; }
  std::string_view password() const { return record_.password; }
  // The serialized host; nullopt for a null host, "" for the empty host.
  std::optional<std::string> host() const { return record_.host; }
  // Null for the scheme's default port.
  std::optional<std::uint16_t> port() const { return record_.port; }
  std::string path() const;
  std::optional<std::string_view> query() const;
  std::optional<std::string_view> fragment() const;
  bool is_special() const;
  bool has_opaque_path() const { return record_.opaque_path; }
  // The serialization of the URL's origin; "null" for an opaque origin.
  std::string origin() const;

 private:
  friend class detail::BasicParser;

  explicit Url(detail::UrlRecord record);

  detail::UrlRecord record_;
  std::string href_;
};

// `input` is UTF-8. The Standard parses scalar values, so each invalid
// UTF-8 sequence reads as U+FFFD (as the Encoding Standard's decoder
// replaces it) and is percent-encoded like any other non-ASCII code point.
//
// Parses `input` as an absolute URL (no base).
[[nodiscard]] std::expected<Url, ParseError> parse(std::string_view input);
// Parses `input` against `base`.
[[nodiscard]] std::expected<Url, ParseError> parse(std::string_view input, const Url& base);

}  // namespace quillmere::url
