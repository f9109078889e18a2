#include "window/app_site.hpp"

#include <libpsl.h>

#include <memory>

#include "url/url.hpp"

namespace quillmere::window {
namespace {

// The host of an http or https address, in its serialized (ASCII) form.
std::optional<std::string> web_host(std::string_view address) {
  const auto url = url::parse(address);
  if (!url || (url->scheme() != "http" && url->scheme() != "https")) return std::nullopt;
  auto host = url->host();
  if (!host || host->empty()) return std::nullopt;
  return host;
}

}  // namespace

std::string site_of_host(const std::string& host) {
  // An IP address has no registrable domain; the list gives none either.
  if (host.starts_with('[') || host.find_first_not_of("0123456789.") == std::string::npos) {
    return host;
  }
  const char* domain = psl_registrable_domain(psl_builtin(), host.c_str());
  return domain ? std::string(domain) : host;
}

AppSite::AppSite(std::string_view start_address) {
  if (const auto host = web_host(start_address)) site_ = site_of_host(*host);
}

std::optional<std::string> AppSite::other_host(std::string_view address) const {
  auto host = web_host(address);
  if (!host || (site_ && site_of_host(*host) == *site_)) return std::nullopt;
  return host;
}

bool AppSite::is_own_page(std::string_view address) const {
  const auto host = web_host(address);
  return host && site_ && site_of_host(*host) == *site_;
}

}  // namespace quillmere::window
