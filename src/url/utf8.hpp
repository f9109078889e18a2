// The Encoding Standard's UTF-8 decoder, used to turn arbitrary bytes into
// the scalar values the URL Standard works on.
#pragma once

#include <string>
#include <string_view>

namespace quillmere::url::detail {

// "UTF-8 decode without BOM", re-encoded as UTF-8: valid input comes back
// unchanged; each maximal invalid subsequence becomes U+FFFD, as the
// Encoding Standard's UTF-8 decoder does. A leading BOM is kept.
std::string utf8_decode_without_bom(std::string_view bytes);

}  // namespace quillmere::url::detail
