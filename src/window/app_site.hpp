// The web application's own site, told apart from the sites its pages lead
// to: HTML's "same site" without the scheme, that is the same registrable
// domain (the Public Suffix List's), or the same host where it has none (an
// IP address, localhost).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::window {

class AppSite {
 public:
  // `start_address` is the app's absolute start address.
  explicit AppSite(std::string_view start_address);

  // The host of `address` when it is an http or https page of another site;
  // nothing for the app's own site and for addresses without a host
  // (about:blank, data:).
  std::optional<std::string> other_host(std::string_view address) const;
  // Whether `address` is an http or https page of the app's own site.
  bool is_own_page(std::string_view address) const;

 private:
  std::optional<std::string> site_;
};

// The registrable domain of `host` ("example.co.uk" for "notes.example.co.uk"),
// or `host` itself where it has none.
std::string site_of_host(const std::string& host);

}  // namespace quillmere::window
