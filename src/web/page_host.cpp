/*
 * Turns a page's address into a short name for the user, such as "example:8443" for host example
 * on port 8443, falling back to "This page".
 */
#include "web/page_host.hpp"

#include "url/url.hpp"

namespace quillmere::web {

std::string page_host(std::string_view address) {
  const auto parsed = url::parse(address);
  if (!parsed) return "This page";
  std::string host = parsed->host().value_or("");
  // A missing host and an empty one end alike, so a port is never shown alone.
  if (host.empty()) return "This page";
  if (const auto port = parsed->port()) host += ":" + std::to_string(*port);
  return host;
}

}  // namespace quillmere::web
