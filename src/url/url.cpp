/*
 * Connects the public URL type to the parser and serializer. Both parse functions hand over to the
 * basic parser, and a Url keeps the parsed record along with its serialized text, computed once at
 * construction. The accessors read the record, while path and origin build a new string on each
 * call.
 */
#include "url/url.hpp"

#include "url/basic_parser.hpp"
#include "url/scheme.hpp"
#include "url/serializer.hpp"

namespace quillmere::url {

std::string_view debug_text(ParseErrorKind kind) {
  switch (kind) {
    case ParseErrorKind::EmptyHost:
      return "EmptyHost";
    case ParseErrorKind::IdnaError:
      return "IdnaError";
    case ParseErrorKind::InvalidPort:
      return "InvalidPort";
    case ParseErrorKind::InvalidIpv4Address:
      return "InvalidIpv4Address";
    case ParseErrorKind::InvalidIpv6Address:
      return "InvalidIpv6Address";
    case ParseErrorKind::InvalidDomainCharacter:
      return "InvalidDomainCharacter";
    case ParseErrorKind::RelativeUrlWithoutBase:
      return "RelativeUrlWithoutBase";
    case ParseErrorKind::Overflow:
      return "Overflow";
  }
  return "Unknown";
}

// Serializes the member, since the parameter has already been moved from; record_ must therefore
// be declared before href_.
Url::Url(detail::UrlRecord record)
    : record_(std::move(record)), href_(detail::serialize(record_)) {}

std::string Url::path() const { return detail::serialize_path(record_); }

// An empty query is distinct from none: nullopt means there was no query at all. The view points
// into this object's record and must not outlive it.
std::optional<std::string_view> Url::query() const {
  if (!record_.query) return std::nullopt;
  return std::string_view(*record_.query);
}

std::optional<std::string_view> Url::fragment() const {
  if (!record_.fragment) return std::nullopt;
  return std::string_view(*record_.fragment);
}

bool Url::is_special() const { return detail::is_special_scheme(record_.scheme); }

// URL Standard 4.7, "origin", serialized as in the HTML Standard.
std::string Url::origin() const {
  const std::string_view scheme = record_.scheme;
  if (scheme == "blob") {
    // The origin of the URL in the path, for http(s) ones only.
    auto inner = parse(path());
    if (inner && (inner->scheme() == "http" || inner->scheme() == "https")) return inner->origin();
    return "null";
  }
  if (scheme == "ftp" || scheme == "http" || scheme == "https" || scheme == "ws" ||
      scheme == "wss") {
    // Reads the host unchecked, relying on a record with one of these schemes having one.
    std::string out = record_.scheme + "://" + *record_.host;
    if (record_.port) out += ":" + std::to_string(*record_.port);
    return out;
  }
  // "file" and every other scheme: an opaque origin.
  return "null";
}

std::expected<Url, ParseError> parse(std::string_view input) {
  return detail::BasicParser::parse(input, nullptr);
}

std::expected<Url, ParseError> parse(std::string_view input, const Url& base) {
  return detail::BasicParser::parse(input, &base);
}

}  // namespace quillmere::url
