// The web-platform-tests URL data files, read at run time from tests/data/url,
// and the WPT component getters.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "url/url.hpp"

namespace quillmere::url::wpt {

// One object of urltestdata.json.
struct UrlCase {
  std::string input;
  std::optional<std::string> base;
  bool failure = false;
  // The expected href and components ("protocol", "host", ...), in file order.
  std::vector<std::pair<std::string, std::string>> expected;
};

// One object of toascii.json; a null output means failure.
struct ToAsciiCase {
  std::string input;
  std::optional<std::string> output;
};

std::expected<std::vector<UrlCase>, std::string> load_url_cases();
std::expected<std::vector<ToAsciiCase>, std::string> load_toascii_cases();

// Parses `input` against `base` as the WPT harness does: a base that fails
// to parse makes the case fail.
std::expected<Url, ParseError> parse_with_base(std::string_view input,
                                               const std::optional<std::string>& base);

// The URL API getter `name` ("href", "protocol", ..., "origin",
// "searchParams"); nullopt
// for an unknown name.
std::optional<std::string> component(const Url& url, std::string_view name);

}  // namespace quillmere::url::wpt
