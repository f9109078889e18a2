#include <unicode/uchar.h>
#include <unicode/uidna.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "url/code_points.hpp"
#include "url/host.hpp"

namespace quillmere::url::detail {
namespace {

struct UidnaCloser {
  void operator()(UIDNA* idna) const { uidna_close(idna); }
};

// UTS #46 with the URL Standard's options: CheckHyphens false, CheckBidi
// true, CheckJoiners true, UseSTD3ASCIIRules false, Transitional_Processing
// false. The object is immutable after opening, so one instance serves all
// threads.
const UIDNA* uts46() {
  static const std::unique_ptr<UIDNA, UidnaCloser> instance = [] {
    UErrorCode status = U_ZERO_ERROR;
    UIDNA* idna =
        uidna_openUTS46(UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII |
                            UIDNA_NONTRANSITIONAL_TO_UNICODE,
                        &status);
    return std::unique_ptr<UIDNA, UidnaCloser>(U_SUCCESS(status) ? idna : nullptr);
  }();
  return instance.get();
}

// ICU reports these, but CheckHyphens and VerifyDnsLength are false.
constexpr std::uint32_t IGNORED_ERRORS =
    UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4 |
    UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG;

using NameConversion = decltype(&uidna_nameToASCII_UTF8);

// One UTS #46 conversion (ToASCII or ToUnicode) of `domain`; nullopt on any
// error that counts.
std::optional<std::string> convert(NameConversion conversion, std::string_view domain) {
  const UIDNA* idna = uts46();
  if (idna == nullptr || domain.size() > INT32_MAX / 8) return std::nullopt;
  // Room for the usual growth ("\u00E9" becomes "xn--9ca"), so that one call
  // is enough; mappings that grow more take a second call.
  std::string out(domain.size() * 4 + 64, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    const std::int32_t written =
        conversion(idna, domain.data(), static_cast<std::int32_t>(domain.size()), out.data(),
                   static_cast<std::int32_t>(out.size()), &info, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
      out.resize(static_cast<std::size_t>(written));
      continue;
    }
    if (U_FAILURE(status) || (info.errors & ~IGNORED_ERRORS) != 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(written));
    return out;
  }
  return std::nullopt;
}

// UTS #46 section 4, step 3 breaks the mapped domain into labels at U+002E;
// mapping turns each of these into one U+002E and nothing else into a
// label's edge, so the domain can be cut at them before mapping.
constexpr std::array<std::string_view, 4> LABEL_SEPARATORS{".", "\u3002", "\uFF0E", "\uFF61"};

// ICU's conversion moves the rest of the domain for every label it rewrites,
// which costs time quadratic in the domain's length; cut into pieces of about
// this size, each converted alone, the cost stays linear.
constexpr std::size_t PIECE_BYTES = 256;

// Whole labels, in order; every piece but the last ends before a separator.
std::vector<std::string_view> split_into_pieces(std::string_view domain) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = 0; at < domain.size(); ++at) {
    if (at - start < PIECE_BYTES) continue;
    const auto separator = std::ranges::find_if(
        LABEL_SEPARATORS, [&](std::string_view s) { return domain.substr(at).starts_with(s); });
    if (separator == LABEL_SEPARATORS.end()) continue;
    pieces.push_back(domain.substr(start, at - start));
    start = at + separator->size();
    at = start - 1;
  }
  pieces.push_back(domain.substr(start));
  return pieces;
}

// RFC 5893 section 1.4: a label with an R, AL or AN character makes the
// domain a Bidi domain name. `unicode` is ToUnicode's valid UTF-8 output.
bool has_right_to_left_character(std::string_view unicode) {
  const auto* text = reinterpret_cast<const std::uint8_t*>(unicode.data());
  const auto length = static_cast<std::int32_t>(unicode.size());
  for (std::int32_t at = 0; at < length;) {
    UChar32 c = 0;
    U8_NEXT(text, at, length, c);
    const auto direction = u_charDirection(c);
    if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC ||
        direction == U_ARABIC_NUMBER) {
      return true;
    }
  }
  return false;
}

// CheckBidi applies the Bidi Rule to every label of a Bidi domain name, but a
// piece converted alone knows only its own labels. So once some piece is
// right-to-left, each other piece is converted again with a right-to-left
// label ("\u05D0", which passes the rule) after it.
bool bidi_rule_holds_across(const std::vector<std::string_view>& pieces) {
  std::vector<std::string_view> left_to_right;
  for (const auto piece : pieces) {
    const auto unicode = convert(uidna_nameToUnicodeUTF8, piece);
    if (!unicode) return false;
    if (!has_right_to_left_character(*unicode)) left_to_right.push_back(piece);
  }
  if (left_to_right.size() == pieces.size()) return true;
  return std::ranges::all_of(left_to_right, [](std::string_view piece) {
    return convert(uidna_nameToASCII_UTF8, std::string(piece) + ".\u05D0").has_value();
  });
}

std::optional<std::string> unicode_to_ascii(std::string_view domain) {
  const auto pieces = split_into_pieces(domain);
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto converted = convert(uidna_nameToASCII_UTF8, pieces[i]);
    if (!converted) return std::nullopt;
    if (i > 0) out += '.';
    out += *converted;
  }
  if (pieces.size() > 1 && !bidi_rule_holds_across(pieces)) return std::nullopt;
  return out;
}

}  // namespace

// URL Standard 3.3, "domain to ASCII" with beStrict false.
std::expected<std::string, ParseErrorKind> domain_to_ascii(std::string_view domain) {
  std::string result;
  if (std::ranges::all_of(domain, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // An ASCII domain is lowercased whatever ToASCII would make of it, for
    // web compatibility: "xn--" labels are not decoded or validated.
    result.resize(domain.size());
    std::ranges::transform(domain, result.begin(), ascii_lower);
  } else {
    // UTS #46 ToASCII; any error is failure ("domain-to-ASCII"). A label of
    // more than 1000 code points that needs Punycode fails here: ICU encodes
    // no longer label.
    auto converted = unicode_to_ascii(domain);
    if (!converted) return std::unexpected(ParseErrorKind::IdnaError);
    result = std::move(*converted);
  }
  // An empty result is failure.
  if (result.empty()) return std::unexpected(ParseErrorKind::IdnaError);
  // "domain-invalid-code-point".
  if (std::ranges::any_of(result, is_forbidden_domain_code_point)) {
    return std::unexpected(ParseErrorKind::InvalidDomainCharacter);
  }
  return result;
}

}  // namespace quillmere::url::detail
