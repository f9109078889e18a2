// libFuzzer entry for the URL parser. Beyond "no crash, leak or undefined
// behaviour", every URL it makes must hold together: its href parses again
// to the same URL, and the components reassemble into the href.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "url/url.hpp"

namespace {

using quillmere::url::Url;

void check(bool holds) {
  if (!holds) std::abort();
}

// The URL Standard's serializer, from the getters alone.
std::string reassemble(const Url& url) {
  std::string out = std::string(url.scheme()) + ":";
  const auto host = url.host();
  if (host) {
    out += "//";
    if (!url.username().empty() || !url.password().empty()) {
      out += url.username();
      if (!url.password().empty()) out += ":" + std::string(url.password());
      out += "@";
    }
    out += *host;
    if (url.port()) out += ":" + std::to_string(*url.port());
  }
  const std::string path = url.path();
  if (!host && !url.has_opaque_path() && path.starts_with("//")) out += "/.";
  out += path;
  if (const auto query = url.query()) out += "?" + std::string(*query);
  if (const auto fragment = url.fragment()) out += "#" + std::string(*fragment);
  return out;
}

bool same(const Url& a, const Url& b) {
  return a.href() == b.href() && a.scheme() == b.scheme() && a.username() == b.username() &&
         a.password() == b.password() && a.host() == b.host() && a.port() == b.port() &&
         a.path() == b.path() && a.query() == b.query() && a.fragment() == b.fragment() &&
         a.has_opaque_path() == b.has_opaque_path() && a.origin() == b.origin();
}

void check_url(const Url& url, const Url& base) {
  check(reassemble(url) == url.href());
  // The scheme is lowercase ASCII; a special URL has a host and a list path.
  check(!url.scheme().empty() && url.href().starts_with(std::string(url.scheme()) + ":"));
  if (url.is_special()) check(url.host().has_value() && !url.has_opaque_path());
  if (url.has_opaque_path()) check(!url.host().has_value());
  // An absolute href means the same URL with or without a base.
  const auto again = quillmere::url::parse(url.href());
  check(again.has_value() && same(*again, url));
  const auto against_base = quillmere::url::parse(url.href(), base);
  check(against_base.has_value() && same(*against_base, url));
}

const Url& fixed_base() {
  static const Url base = *quillmere::url::parse("https://user:pass@example.org:8080/a/b/c?q=1#f");
  return base;
}

}  // namespace

// The input is parsed alone and against a base: the text before its first
// newline when that parses (newlines are removed from URLs anyway, so they
// cost the parser nothing), or a fixed special URL otherwise.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto newline = input.find('\n');
  const auto given_base = newline == std::string_view::npos
                              ? std::nullopt
                              : std::optional(quillmere::url::parse(input.substr(0, newline)));
  const Url& base = given_base && *given_base ? **given_base : fixed_base();
  const auto reference = given_base && *given_base ? input.substr(newline + 1) : input;
  if (const auto url = quillmere::url::parse(input)) check_url(*url, base);
  if (const auto url = quillmere::url::parse(reference, base)) check_url(*url, base);
  return 0;
}
