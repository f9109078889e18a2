/*
 * Wraps the parse error kind's own text in `UrlError(...)`.
 */
#include "web/web_view_error.hpp"

namespace quillmere::web {

std::string WebViewError::debug_text() const {
  return "UrlError(" + std::string(url::debug_text(kind)) + ")";
}

}  // namespace quillmere::web
