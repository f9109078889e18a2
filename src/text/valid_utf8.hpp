// Text from outside made well-formed UTF-8 the way the Encoding Standard's
// UTF-8 decoder reads it, for code that must show or parse it.
#pragma once

#include <string>
#include <string_view>

namespace quillmere::text {

// "UTF-8 decode without BOM", re-encoded as UTF-8: valid input comes back
// unchanged; each maximal invalid subsequence becomes U+FFFD. A leading BOM
// is kept.
std::string valid_utf8(std::string_view bytes);

}  // namespace quillmere::text
