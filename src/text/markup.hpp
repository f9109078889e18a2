// Text placed in HTML or XML, where it must stay text.
#pragma once

#include <string>
#include <string_view>

namespace quillmere::text {

// `text` with &, <, >, " and ' written as character references, which
// keeps it text in element content and in either kind of quoted attribute.
std::string escape_markup(std::string_view text);

}  // namespace quillmere::text
