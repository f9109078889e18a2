/*
 * Parses the address, treats a missing and an empty host alike as none, and adds the port the
 * parser kept.
 */
#include "url/display_host.hpp"

#include "url/url.hpp"

namespace quillmere::url {

std::optional<std::string> display_host(std::string_view address) {
  const auto parsed = parse(address);
  if (!parsed) return std::nullopt;
  std::string host = parsed->host().value_or("");
  if (host.empty()) return std::nullopt;
  if (const auto port = parsed->port()) host += ":" + std::to_string(*port);
  return host;
}

}  // namespace quillmere::url
