// What a page does, which no header of the contract asks of a backend:
// each backend the suite runs on gives its own (headless_page.cpp,
// gtk_page.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/web_view.hpp"

namespace quillmere::platform::conformance {

// What a page posts on the message channel: a string, as the UTF-16 code
// units a script holds, or (none) a number.
using PagePost = std::optional<std::u16string>;

// A view on `engine` in `window` whose page, once it has loaded, posts each of `posts`
// in order. A backend whose pages cannot post other bodies than strings
// leaves the numbers out.
WebView create_view_whose_page_posts(WebEngine& engine, NativeWindow& window,
                                     const std::vector<PagePost>& posts, MessageSink sink);

}  // namespace quillmere::platform::conformance
