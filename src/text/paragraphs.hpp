// A text's paragraphs, as the configuration document's long description
// writes them: apart by a blank line.
#pragma once

#include <string_view>
#include <vector>

namespace quillmere::text {

// The pieces of `text` between each "\n\n" and the next, as they stand:
// a third line feed starts the next piece, two separators in a row give an
// empty one, and a separator at the very end adds none.
std::vector<std::string_view> split_paragraphs(std::string_view text);

}  // namespace quillmere::text
