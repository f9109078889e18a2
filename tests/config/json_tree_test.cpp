/*
 * Checks the JSON reader, from accepted text to the tree and from rejected text to the error, and
 * the lookup that turns an offset into a line and column. Nodes and errors carry byte offsets into
 * the source text, and position_at counts characters from them, so the two differ after any
 * non-ASCII character.
 */
#include "config/json_tree.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quillmere::config::json {
namespace {

TEST(JsonTree, RemembersWhereKeysAndValuesStart) {
  // The spacing is uneven so that key and value offsets cannot agree by chance: the first key's
  // opening quote is at byte 2, and its value starts at byte 8, after the space, colon and tab.
  const std::string text = "{ \"a\" :\t[1, true ,\"x\\\"y\"],\n \"b\":{}, \"a\": null}";
  const auto root = parse(text);
  ASSERT_TRUE(root) << root.error().message;
  ASSERT_EQ(root->kind, Kind::Object);
  EXPECT_EQ(root->offset, 0u);
  ASSERT_EQ(root->members.size(), 3u);  // the repeated key is kept for the schema to judge

  const Member& a = root->members[0];
  EXPECT_EQ(text.substr(a.key_offset, 3), "\"a\"");
  EXPECT_EQ(text[a.value.offset], '[');
  ASSERT_EQ(a.value.items.size(), 3u);
  EXPECT_EQ(text.substr(a.value.items[0].offset, 1), "1");
  EXPECT_EQ(text.substr(a.value.items[1].offset, 4), "true");
  EXPECT_EQ(text.substr(a.value.items[2].offset, 2), "\"x");
  EXPECT_EQ(a.value.items[2].string, "x\"y");

  EXPECT_EQ(text.substr(root->members[1].key_offset, 3), "\"b\"");
  EXPECT_EQ(text[root->members[1].value.offset], '{');
  EXPECT_EQ(text.substr(root->members[2].value.offset, 4), "null");
}

TEST(JsonTree, ReadsScalars) {
  const auto root = parse(R"([0.1, -0, 18446744073709551616, 1e308, "a\u0000b", false])");
  ASSERT_TRUE(root);
  const auto& items = root->items;
  EXPECT_EQ(items[0].number, 0.1);
  EXPECT_EQ(items[1].number, 0.0);
  EXPECT_EQ(items[2].number, 18446744073709551616.0);
  EXPECT_EQ(items[3].number, 1e308);
  EXPECT_EQ(items[4].string, std::string("a\0b", 3));
  EXPECT_EQ(items[5].kind, Kind::Boolean);
  EXPECT_FALSE(items[5].boolean);
}

// Correctly rounded, also where the reader's own conversion needs its
// slow path: many digits, zeros written long, numbers too small for a double.
TEST(JsonTree, ReadsNumbersOfManyDigits) {
  const std::string zero_digits(40, '0');
  // 1e-400 is too small for a double and becomes zero, whereas 1e400 is an error in the test
  // below. 2.2250738585072011e-308 lies just under the smallest normal double.
  const auto root = parse("[0." + zero_digits + ", -0." + zero_digits + "e5, 1e-400, " +
                          "2.2250738585072011e-308, 0.1000000000000000055511151231257827, " +
                          "1300.5" + zero_digits + "]");
  ASSERT_TRUE(root) << root.error().message;
  const auto& items = root->items;
  EXPECT_EQ(items[0].number, 0.0);
  EXPECT_EQ(items[1].number, 0.0);
  // Negative zero compares equal to 0.0, so the sign needs a check of its own.
  EXPECT_TRUE(std::signbit(items[1].number));
  EXPECT_EQ(items[2].number, 0.0);
  EXPECT_EQ(items[3].number, 2.2250738585072011e-308);
  EXPECT_EQ(items[4].number, 0.1);
  EXPECT_EQ(items[5].number, 1300.5);
}

// The offset names the byte where the trouble starts: in {"a" 1} the colon is missed at the 1,
// byte 5. Texts with a NUL are built with an explicit length, since a plain literal would end
// there. With MAX_DEPTH + 1 brackets the first one too many sits at offset MAX_DEPTH.
TEST(JsonTree, RejectsWithMessageAndOffset) {
  const struct {
    std::string text;
    std::string message;
    std::size_t offset;
  } cases[] = {
      {"", "The document is empty.", 0},
      {"{\"a\" 1}", "Missing a colon after a name of object member.", 5},
      {"[1,]", "Invalid value.", 3},
      {"{} x", "trailing characters after the JSON value", 3},
      {"{}\n\n{}", "trailing characters after the JSON value", 4},
      {std::string("{}\0", 3), "trailing characters after the JSON value", 2},
      {std::string("\0{}", 3), "unexpected NUL character", 0},
      {std::string("[\"a\0\"]", 6), "unexpected NUL character", 3},
      {"\"\xC3\x28\"", "Invalid encoding in string.", 1},
      {"[1e400]", "Number too big to be stored in double.", 1},
      {"{\"a\": -1.8e308}", "Number too big to be stored in double.", 6},
      {std::string(MAX_DEPTH + 1, '['), "arrays and objects nested deeper than 512 levels",
       MAX_DEPTH},
  };
  for (const auto& c : cases) {
    const auto result = parse(c.text);
    ASSERT_FALSE(result) << c.text;
    EXPECT_EQ(result.error().message, c.message) << c.text;
    EXPECT_EQ(result.error().offset, c.offset) << c.text;
  }
}

TEST(JsonTree, NestingUpToTheLimitIsAccepted) {
  const std::string text = std::string(MAX_DEPTH, '[') + std::string(MAX_DEPTH, ']');
  EXPECT_TRUE(parse(text));
}

TEST(JsonTree, PositionCountsLinesAndCharacters) {
  const std::string text = "{\r\n  \"\xC3\xA9\xE2\x82\xAC\": x";
  const struct {
    std::size_t offset;
    Position position;
  } cases[] = {
      {0, {1, 1}},  {1, {1, 2}},   {2, {1, 3}},  // the line feed itself still belongs to line 1
      {3, {2, 1}},  {5, {2, 3}},                 // the opening quote
      {11, {2, 6}},                              // after a two-byte and a three-byte character
      {14, {2, 9}}, {99, {2, 10}},               // beyond the end: the end
  };
  for (const auto& c : cases) {
    const Position position = position_at(text, c.offset);
    EXPECT_EQ(position.line, c.position.line) << c.offset;
    EXPECT_EQ(position.column, c.position.column) << c.offset;
  }
}

}  // namespace
}  // namespace quillmere::config::json
