/*
 * Parses a semantic version strictly and writes one back as text. parse drives a Scanner from left
 * to right: three numbers, then an optional pre-release after '-', then optional build identifiers
 * after '+'. The first mistake ends the parse with its kind and its offset in the text. The
 * scanner's position is the only state, so the order of the calls is the grammar.
 */
#include "semver/semver.hpp"

#include <algorithm>
#include <charconv>

namespace quillmere::semver {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_identifier_character(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Borrows the text, which must outlive it; the identifiers it returns are copies.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool at_end() const { return pos_ == text_.size(); }
  bool take(char c) {
    if (at_end() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  ParseError error(ParseErrorKind kind) const { return {kind, pos_}; }
  // Tells a gap from a wrong character: "1.2" gives MissingPart at offset 3, "1..2" gives it at 2,
  // and "1.x.0" gives UnexpectedCharacter at 2.
  ParseError missing_or_unexpected() const {
    return error(at_end() || text_[pos_] == '.' ? ParseErrorKind::MissingPart
                                                : ParseErrorKind::UnexpectedCharacter);
  }

  // <numeric identifier>: "0" or a digit run without a leading zero.
  std::expected<std::uint64_t, ParseError> number() {
    const std::size_t start = pos_;
    while (!at_end() && is_digit(text_[pos_])) ++pos_;
    if (pos_ == start) return std::unexpected(missing_or_unexpected());
    // A lone "0" passes. In "1.02.3" the error points at offset 2, where the number starts, not at
    // where scanning stopped.
    if (text_[start] == '0' && pos_ - start > 1) {
      return std::unexpected(ParseError{ParseErrorKind::LeadingZero, start});
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
    // The run holds digits only, so the failure left is a value above 64 bits, such as
    // 18446744073709551616.
    if (ec != std::errc{}) return std::unexpected(ParseError{ParseErrorKind::Overflow, start});
    return value;
  }

  // Dot-separated identifiers of the pre-release or build part.
  std::expected<std::vector<std::string>, ParseError> identifiers(bool numeric_needs_no_zero) {
    std::vector<std::string> result;
    do {
      const std::size_t start = pos_;
      while (!at_end() && is_identifier_character(text_[pos_])) ++pos_;
      // Also catches a dot with nothing after it, since take('.') has already consumed it:
      // "1.0.0-a." fails at offset 8.
      if (pos_ == start) return std::unexpected(missing_or_unexpected());
      const std::string_view identifier = text_.substr(start, pos_ - start);
      const bool numeric = std::ranges::all_of(identifier, is_digit);
      // Only all-digit identifiers are held to this: "01" is refused, "0a" and "0" pass.
      if (numeric_needs_no_zero && numeric && identifier.size() > 1 && identifier[0] == '0') {
        return std::unexpected(ParseError{ParseErrorKind::LeadingZero, start});
      }
      result.emplace_back(identifier);
    } while (take('.'));
    return result;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::expected<Version, ParseError> parse(std::string_view text) {
  Scanner scanner(text);
  Version version;
  std::uint64_t* const core[] = {&version.major, &version.minor, &version.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0 && !scanner.take('.')) return std::unexpected(scanner.missing_or_unexpected());
    auto number = scanner.number();
    if (!number) return std::unexpected(number.error());
    *core[i] = *number;
  }
  // '-' is also an identifier character, so only the first one separates: "1.0.0-a-b" has the
  // single identifier "a-b". '+' is not, so it ends the pre-release.
  if (scanner.take('-')) {
    auto pre_release = scanner.identifiers(true);
    if (!pre_release) return std::unexpected(pre_release.error());
    version.pre_release = std::move(*pre_release);
  }
  if (scanner.take('+')) {
    // Build identifiers may have leading zeros.
    auto build = scanner.identifiers(false);
    if (!build) return std::unexpected(build.error());
    version.build = std::move(*build);
  }
  if (!scanner.at_end()) return std::unexpected(scanner.error(ParseErrorKind::UnexpectedCharacter));
  return version;
}

std::string to_string(const Version& version) {
  std::string text = std::to_string(version.major) + '.' + std::to_string(version.minor) + '.' +
                     std::to_string(version.patch);
  // The separator goes before the first identifier and dots before the rest; an empty list adds
  // nothing, not even the separator.
  const auto append = [&text](char separator, const std::vector<std::string>& identifiers) {
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
      text += i == 0 ? separator : '.';
      text += identifiers[i];
    }
  };
  append('-', version.pre_release);
  append('+', version.build);
  return text;
}

}  // namespace quillmere::semver
