// The program's own page in the view, shown instead of what could not be
// shown: a failed load, a web process that keeps ending, website data that
// cannot be kept.
#pragma once

#include <string>
#include <string_view>

namespace quillmere::web {

struct ErrorPage {
  std::string_view product;
  std::string_view headline;
  // The address or folder the page is about.
  std::string_view subject;
  // What went wrong, in plain words.
  std::string_view reason;
  // The button's label; it reloads the address the page stands in for.
  std::string_view action;
};

// The ERROR_PAGE asset with each slot filled as text: markup in a value is
// escaped, never interpreted.
std::string error_page_html(const ErrorPage& page);

}  // namespace quillmere::web
