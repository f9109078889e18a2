#include <unicode/uidna.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
constexpr std::uint32_t kIgnoredErrors =
    UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4 |
    UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG;

std::optional<std::string> unicode_to_ascii(std::string_view domain) {
  const UIDNA* idna = uts46();
  if (idna == nullptr || domain.size() > INT32_MAX) return std::nullopt;
  const auto length = static_cast<std::int32_t>(domain.size());
  std::string out(std::max<std::size_t>(domain.size() * 2, 64), '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    const std::int32_t written = uidna_nameToASCII_UTF8(
        idna, domain.data(), length, out.data(),
        static_cast<std::int32_t>(std::min<std::size_t>(out.size(), INT32_MAX)), &info, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
      out.resize(static_cast<std::size_t>(written));
      continue;
    }
    if (U_FAILURE(status) || (info.errors & ~kIgnoredErrors) != 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(written));
    return out;
  }
  return std::nullopt;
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
    // UTS #46 ToASCII; any error is failure ("domain-to-ASCII").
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
