// What the find bar tells the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/translation.hpp"

namespace quillmere::shell {

// Marked here, translated where they are shown.
inline constexpr const char* FIND_PLACEHOLDER = N_("Find in page");
inline constexpr const char* FIND_PREVIOUS = N_("Previous match");
inline constexpr const char* FIND_NEXT = N_("Next match");
inline constexpr const char* FIND_CLOSE = N_("Close the find bar");

// "No matches", "1 match", "12 matches". The engine counts up to
// MAX_COUNTED_MATCHES and reports any more as a larger number, which reads
// "1000+ matches".
inline constexpr std::uint32_t MAX_COUNTED_MATCHES = 1000;
std::string match_count_text(std::uint32_t count);

}  // namespace quillmere::shell
