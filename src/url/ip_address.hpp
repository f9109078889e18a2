// URL Standard 3.5 and 3.6: the IPv4 and IPv6 parsers and serializers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::url::detail {

using Ipv6Address = std::array<std::uint16_t, 8>;

// "Ends in a number checker": whether a domain must be parsed as IPv4.
bool ends_in_a_number(std::string_view input);

// "IPv4 parser"; nullopt is failure.
std::optional<std::uint32_t> parse_ipv4(std::string_view input);
// "IPv6 parser" on the text between the brackets; nullopt is failure.
std::optional<Ipv6Address> parse_ipv6(std::string_view input);

// "Host serializer" for the two address kinds (IPv6 with its brackets).
std::string serialize_ipv4(std::uint32_t address);
std::string serialize_ipv6(const Ipv6Address& address);

}  // namespace quillmere::url::detail
