// What the find bar tells the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere::shell {

inline constexpr std::string_view FIND_PLACEHOLDER = "Find in page";
inline constexpr std::string_view FIND_PREVIOUS = "Previous match";
inline constexpr std::string_view FIND_NEXT = "Next match";
inline constexpr std::string_view FIND_CLOSE = "Close the find bar";

// "No matches", "1 match", "12 matches". The engine counts up to
// MAX_COUNTED_MATCHES and reports any more as a larger number, which reads
// "1000+ matches".
inline constexpr std::uint32_t MAX_COUNTED_MATCHES = 1000;
std::string match_count_text(std::uint32_t count);

}  // namespace quillmere::shell
