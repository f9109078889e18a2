// The name a print to a file proposes for a page, as browsers propose it:
// the page's title, made a safe file name.
#pragma once

#include <string>
#include <string_view>

#include "text/translation.hpp"

namespace quillmere::web {

// For a page that has neither title nor host; marked here, translated where
// it is used.
// TRANSLATORS: the file name a print to a file proposes for a page without a title.
inline constexpr const char* UNTITLED_PRINT_NAME = N_("page");

// The file name, without its extension, for printing the page titled
// `title` (UTF-8, possibly empty) at `address`: the title, else the
// address's host, made safe as download::safe_file_name makes a name, and
// short enough for the print dialog's extension (".pdf", ".ps", ".svg") to
// fit beside it.
std::string print_file_name(std::string_view title, std::string_view address);

}  // namespace quillmere::web
