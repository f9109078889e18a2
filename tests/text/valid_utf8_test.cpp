#include "text/valid_utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::text {
namespace {

// The Encoding Standard's decoder: one U+FFFD for each maximal subpart of an
// ill-formed sequence (the Unicode Standard's "U+FFFD substitution of maximal
// subparts").
TEST(ValidUtf8, EachMaximalInvalidSubsequenceBecomesOneReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string bytes;
    std::string valid;
  };
  const Case cases[] = {
      {"valid, BOM kept", "\xEF\xBB\xBFnote é 😀", "\xEF\xBB\xBFnote é 😀"},
      {"a byte that starts nothing", "a\xFF!", "a" + fffd + "!"},
      {"a sequence cut short", "a\xE2\x82", "a" + fffd},
      {"cut short before ASCII", "\xF0\x9F\x98z", fffd + "z"},
      {"overlong", "\xC0\xAF", fffd + fffd},
      {"a surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(valid_utf8(c.bytes), c.valid);
  }
}

}  // namespace
}  // namespace quillmere::text
