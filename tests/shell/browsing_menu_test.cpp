/*
 * Checks the texts and tables behind the browsing menu, the find bar and the About window by
 * calling the functions that build them and comparing the results with literal values. No window
 * or page is needed, as the functions take plain values and return plain values. The menu test
 * walks the sections and items by index, and the others run through small tables of inputs with
 * their expected results.
 */
#include "shell/browsing_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/about_facts.hpp"
#include "shell/find_bar_texts.hpp"

namespace quillmere::shell {
namespace {

constexpr ModifierMask NONE = ModifierMask::from_bits(0);
constexpr ModifierMask OPTION = ModifierMask::from_bits(524288);
constexpr ModifierMask COMMAND = ModifierMask::from_bits(1048576);

// One row of the expected menu. An empty key means that the item has no shortcut, which is itself
// compared.
struct ExpectedItem {
  std::string title;
  BrowsingCommand command;
  std::string id;
  std::optional<KeyEquivalent> key;
  KeyHandler handler;
};

TEST(BrowsingMenu, HasItsSectionsInOrderEachWithItsKeyAndWhoTakesIt) {
  using enum BrowsingCommand;
  using enum KeyHandler;
  // The outer list gives the order of the sections and the inner lists the order of the items, so
  // moving an item fails the test as surely as changing it. The three items without a key are all
  // expected to be handled by Menu.
  const std::vector<std::vector<ExpectedItem>> expected = {
      {{"Back", Back, "back", KeyEquivalent{"Left", OPTION}, View},
       {"Forward", Forward, "forward", KeyEquivalent{"Right", OPTION}, View},
       {"Reload", Reload, "reload", KeyEquivalent{"F5", NONE}, View}},
      {{"Zoom Out", ZoomOut, "zoom-out", KeyEquivalent{"minus", COMMAND}, PageScript},
       {"100 %", ZoomReset, "zoom-reset", KeyEquivalent{"0", COMMAND}, PageScript},
       {"Zoom In", ZoomIn, "zoom-in", KeyEquivalent{"plus", COMMAND}, PageScript}},
      {{"Find…", Find, "find", KeyEquivalent{"f", COMMAND}, Menu},
       {"Print…", Print, "print", KeyEquivalent{"p", COMMAND}, Menu}},
      {{"Copy Address", CopyAddress, "copy-address", std::nullopt, Menu},
       {"Open in Browser", OpenInBrowser, "open-in-browser", std::nullopt, Menu}},
      {{"About Quillmere", About, "about", std::nullopt, Menu}},
  };
  const BrowsingMenu menu = build_browsing_menu("Quillmere");
  // The sizes are asserted rather than expected, because the loops index the menu by the expected
  // positions and would read past its end if it were shorter.
  ASSERT_EQ(menu.sections.size(), expected.size());
  for (std::size_t s = 0; s < expected.size(); ++s) {
    ASSERT_EQ(menu.sections[s].size(), expected[s].size()) << "section " << s;
    for (std::size_t i = 0; i < expected[s].size(); ++i) {
      const BrowsingItem& item = menu.sections[s][i];
      const ExpectedItem& want = expected[s][i];
      SCOPED_TRACE(want.title);
      EXPECT_EQ(item.title, want.title);
      EXPECT_EQ(item.command, want.command);
      EXPECT_EQ(item.id, want.id);
      EXPECT_EQ(item.key, want.key);
      EXPECT_EQ(item.key_handler, want.handler);
    }
  }
}

// As "Hide" and "Quit" carry it: the title trimmed at its ends.
TEST(BrowsingMenu, AboutCarriesTheName) {
  // The leading space of the name stays, as it is inside the finished title, which gives two
  // spaces after "About". The tab at the end goes. With an empty name, the space after "About" is
  // at the end and goes as well.
  EXPECT_EQ(build_browsing_menu(" My Notes\t").sections.back().back().title, "About  My Notes");
  EXPECT_EQ(build_browsing_menu("").sections.back().back().title, "About");
}

TEST(BrowsingMenu, ZoomTitleShowsOnlyWhatThePageScriptWouldApply) {
  // A stored zoom counts only as plain digits without a leading zero, followed by a percent sign,
  // from 30 to 200 inclusive. Anything else shows 100 %, including 29%, 210%, "010%" and a number
  // too large for 64 bits.
  const struct {
    std::optional<std::string_view> stored;
    std::string title;
  } cases[] = {
      {std::nullopt, "100 %"}, {"110%", "110 %"},
      {"30%", "30 %"},         {"200%", "200 %"},
      {"29%", "100 %"},        {"210%", "100 %"},
      {"010%", "100 %"},       {"+50%", "100 %"},
      {" 50%", "100 %"},       {"50", "100 %"},
      {"50.5%", "100 %"},      {"%", "100 %"},
      {"", "100 %"},           {"99999999999999999999%", "100 %"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored.value_or("(none)")));
    EXPECT_EQ(zoom_title(c.stored), c.title);
  }
}

TEST(BrowsingMenu, OnlyTheZoomItemsRunAPageScript) {
  for (const auto command :
       {BrowsingCommand::ZoomOut, BrowsingCommand::ZoomReset, BrowsingCommand::ZoomIn}) {
    const auto script = zoom_script(command);
    // An assertion, since the next check reads through the optional.
    ASSERT_TRUE(script);
    // Each gives back what is stored afterwards.
    EXPECT_TRUE(script->ends_with(STORED_ZOOM_SCRIPT)) << *script;
  }
  for (const auto command : {BrowsingCommand::Back, BrowsingCommand::Find,
                             BrowsingCommand::OpenInBrowser, BrowsingCommand::About}) {
    EXPECT_FALSE(zoom_script(command));
  }
}

TEST(FindBarTexts, CountsTheMatches) {
  // The count is exact up to 1000 and capped above it: 1001 and the largest 32-bit value give the
  // same text. Only 1 takes the singular.
  const struct {
    std::uint32_t count;
    std::string text;
  } cases[] = {{0, "No matches"},      {1, "1 match"},          {2, "2 matches"},
               {1000, "1000 matches"}, {1001, "1000+ matches"}, {4294967295U, "1000+ matches"}};
  for (const auto& c : cases) EXPECT_EQ(match_count_text(c.count), c.text);
}

TEST(AboutFacts, SaysWhatTheProgramIsAWindowFor) {
  EXPECT_EQ(about_summary({"Quillmere", "1.0.0", "MIT License", "https://notes.example.com/"}),
            "A window of its own for https://notes.example.com/");
}

}  // namespace
}  // namespace quillmere::shell
