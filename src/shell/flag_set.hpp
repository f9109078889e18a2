// A set of flags of one enumeration whose values are single bits, kept as
// those bits: the numbers macOS gives the flags.
#pragma once

#include <concepts>
#include <type_traits>

namespace quillmere::shell {

// An enumeration opts in by specialising this to true; its values then
// combine with | into a FlagSet.
template <class Flag>
inline constexpr bool is_flag_enum = false;

template <class Flag>
requires std::is_enum_v<Flag>
class FlagSet {
 public:
  using Bits = std::underlying_type_t<Flag>;

  constexpr FlagSet() = default;
  // One flag is a set of one.
  constexpr FlagSet(Flag flag) : bits_(static_cast<Bits>(flag)) {}

  static constexpr FlagSet from_bits(Bits bits) {
    FlagSet set;
    set.bits_ = bits;
    return set;
  }

  constexpr Bits bits() const { return bits_; }
  constexpr bool has(Flag flag) const { return (bits_ & static_cast<Bits>(flag)) != 0; }

  friend constexpr FlagSet operator|(FlagSet a, FlagSet b) { return from_bits(a.bits_ | b.bits_); }
  bool operator==(const FlagSet&) const = default;

 private:
  Bits bits_ = 0;
};

template <class Flag>
requires is_flag_enum<Flag>
constexpr FlagSet<Flag> operator|(Flag a, Flag b) { return FlagSet<Flag>(a) | b; }

}  // namespace quillmere::shell
