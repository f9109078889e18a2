#include "url/host.hpp"

#include <algorithm>

#include "text/valid_utf8.hpp"
#include "url/code_points.hpp"
#include "url/ip_address.hpp"
#include "url/percent_encode.hpp"

namespace quillmere::url::detail {
namespace {

// URL Standard 3.5, "opaque-host parser".
std::expected<std::string, ParseErrorKind> parse_opaque_host(std::string_view input) {
  // 1. "host-invalid-code-point".
  if (std::ranges::any_of(input, is_forbidden_host_code_point)) {
    return std::unexpected(ParseErrorKind::InvalidDomainCharacter);
  }
  // 2-3 only report validation errors. 4. Encode C0 controls and non-ASCII.
  std::string out;
  percent_encode(input, EncodeSet::C0Control, out);
  return out;
}

}  // namespace

// URL Standard 3.5, "host parser".
std::expected<std::string, ParseErrorKind> parse_host(std::string_view input, bool is_opaque) {
  // 1. An IPv6 address in brackets ("IPv6-unclosed" without the "]").
  if (input.starts_with('[')) {
    if (!input.ends_with(']')) return std::unexpected(ParseErrorKind::InvalidIpv6Address);
    const auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (!address) return std::unexpected(ParseErrorKind::InvalidIpv6Address);
    return serialize_ipv6(*address);
  }
  // 2. Hosts of non-special URLs are opaque.
  if (is_opaque) return parse_opaque_host(input);
  // 4. The domain, percent-decoded and read as UTF-8.
  const std::string domain = text::valid_utf8(percent_decode(input));
  // 5-6. Domain to ASCII.
  auto ascii_domain = domain_to_ascii(domain);
  if (!ascii_domain) return ascii_domain;
  // 7. A domain ending in a number is an IPv4 address.
  if (ends_in_a_number(*ascii_domain)) {
    const auto address = parse_ipv4(*ascii_domain);
    if (!address) return std::unexpected(ParseErrorKind::InvalidIpv4Address);
    return serialize_ipv4(*address);
  }
  // 8.
  return ascii_domain;
}

}  // namespace quillmere::url::detail
