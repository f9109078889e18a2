/*
 * Checks how a window address and a list of page scripts become web view settings, or an error
 * when the address does not parse as an absolute URL. Successful cases look at the fields of the
 * result, and failing ones at the error's debug text.
 */
#include "web/checked_settings.hpp"

#include <gtest/gtest.h>

#include "quillmere/assets.hpp"

namespace quillmere::web {
namespace {

using config::WindowAddress;

TEST(CheckedSettings, LoadsTheSerializationWithItsFragment) {
  // Scheme and host come back in lowercase, while "#/notes" is kept as written.
  auto settings =
      checked_settings(WindowAddress::from_text("HTTPS://Notes.Example.COM/#/notes"), {});
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->start_address, "https://notes.example.com/#/notes");
}

TEST(CheckedSettings, InjectsTheShimBeforeThePageScriptsInOrder) {
  const std::string_view page_scripts[] = {"first();", "second();"};
  auto settings = checked_settings(WindowAddress::from_text("https://a.test/"), page_scripts);
  ASSERT_TRUE(settings.has_value());
  // Fatal, because the indexing below needs all three entries: the shim and the two page scripts.
  ASSERT_EQ(settings->user_scripts.size(), 3u);
  EXPECT_EQ(settings->user_scripts[0], assets::IPC_SHIM);
  EXPECT_EQ(settings->user_scripts[1], "first();");
  EXPECT_EQ(settings->user_scripts[2], "second();");
  EXPECT_EQ(settings->user_agent, assets::USER_AGENT);
  EXPECT_EQ(settings->message_channel, "ipc");
  EXPECT_FALSE(settings->developer_extras);
}

TEST(CheckedSettings, AStartAddressThatIsNoAbsoluteUrlIsAnError) {
  struct Case {
    const char* text;
    const char* debug_text;
  };
  const Case cases[] = {
      {"index.html", "UrlError(RelativeUrlWithoutBase)"},
      {"", "UrlError(RelativeUrlWithoutBase)"},
      {"http://", "UrlError(EmptyHost)"},
      {"https://a.test:65536/", "UrlError(InvalidPort)"},
      {"http://1.2.3.256/", "UrlError(InvalidIpv4Address)"},
      {"http://[::1/", "UrlError(InvalidIpv6Address)"},
      {"https://a b.test/", "UrlError(InvalidDomainCharacter)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // app_path carries the text unparsed, so even complete addresses such as the one with port
    // 65536 are first judged by checked_settings.
    auto settings = checked_settings(WindowAddress::app_path(c.text), {});
    ASSERT_FALSE(settings.has_value());
    EXPECT_EQ(settings.error().debug_text(), c.debug_text);
  }
}

}  // namespace
}  // namespace quillmere::web
