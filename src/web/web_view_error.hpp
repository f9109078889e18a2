// The one recoverable failure of building the web view: a start address
// that does not parse as an absolute URL.
#pragma once

#include <string>

#include "url/url.hpp"

namespace quillmere::web {

struct WebViewError {
  url::ParseErrorKind kind;

  // "UrlError(<kind>)", e.g. "UrlError(RelativeUrlWithoutBase)".
  std::string debug_text() const;
};

}  // namespace quillmere::web
