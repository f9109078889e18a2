/*
 * Tests how the checks of the website data folders yield a yes or no for the engine and a record
 * to report later. A test lays out files in a scratch home, sets what the store finder will
 * report, runs the check directly or through the function folder_check() gives, and reads found().
 * True means the folders can be used, false that the data stays in memory.
 */
#include "web/website_data_checks.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scratch_folder.hpp"

namespace quillmere::web {
namespace {

namespace fs = std::filesystem;
using storage::EngineStore;
using storage::StoreKind;

// Folders of a scratch home, with a finder that reports the stores a test
// names, or that the engine's cannot be inspected.
class WebsiteDataChecksTest : public storage::ScratchFolder {
 protected:
  platform::WebsiteDataFolders folders() const { return {root / "data", root / "cache"}; }
  fs::path cookies() const { return root / "data" / "cookies.db"; }

  // No value means that the stores cannot be inspected, an empty list that there are none. Set it
  // before a check, as the finder reads it when called.
  std::optional<std::vector<EngineStore>> stores;
  int searches = 0;
  // Declared after `stores` and `searches`, which the finder uses through `this`.
  WebsiteDataChecks checks{[this](const fs::path& data_folder) {
    ++searches;
    EXPECT_EQ(data_folder, root / "data");
    return stores;
  }};
};

TEST_F(WebsiteDataChecksTest, DamagedStoresAreSetAsideAndStayThisRunsFindingOnALaterCheck) {
  write_file(cookies(),
             "not a database, and long enough to be read as one: " + std::string(64, 'x'));
  stores = std::vector<EngineStore>{{StoreKind::Cookies, cookies(), ""}};
  platform::WebsiteDataFolderCheck check = checks.folder_check();

  EXPECT_TRUE(check(folders()));
  ASSERT_EQ(checks.found().damaged.size(), 1u);
  EXPECT_FALSE(fs::exists(cookies()));

  // The engine a later view needs checks again, and finds the store gone.
  stores = std::vector<EngineStore>{};
  // The second search reports no stores at all, yet the damage of the first check must remain in
  // found(): it is kept for the run, not replaced by the latest result.
  EXPECT_TRUE(check(folders()));
  EXPECT_EQ(searches, 2);
  const storage::WebsiteDataCheck& found = checks.found();
  ASSERT_EQ(found.damaged.size(), 1u);
  EXPECT_EQ(found.damaged[0].store.database, cookies());
  EXPECT_TRUE(found.stores_inspected);
  EXPECT_EQ(found.data_folder, root / "data");
}

TEST_F(WebsiteDataChecksTest, StoresThatCannotBeInspectedAreSaidNotToHaveBeenChecked) {
  stores = std::nullopt;
  // Not being able to look inside the stores is no reason to refuse the folder, so the check still
  // passes.
  EXPECT_TRUE(checks.check(folders()));
  EXPECT_FALSE(checks.found().stores_inspected);
  EXPECT_TRUE(checks.found().damaged.empty());
  EXPECT_FALSE(checks.found().unusable);
}

TEST_F(WebsiteDataChecksTest, AnUnusableFolderKeepsTheDataInMemoryAndLooksForNoStores) {
  write_file(root / "cache", "a file where the cache folder should be");
  stores = std::vector<EngineStore>{};
  EXPECT_FALSE(checks.check(folders()));
  ASSERT_TRUE(checks.found().unusable);
  // The problem names the cache folder, though the data folder is fine: either one failing refuses
  // both. The finder is then not called, hence no searches.
  EXPECT_EQ(checks.found().unusable->folder, root / "cache");
  EXPECT_EQ(searches, 0);
}

TEST_F(WebsiteDataChecksTest, TheNotificationAnswersAreKeptWhereTheDataIsOrInMemory) {
  stores = std::vector<EngineStore>{};
  // Written before the check, because it is the check that reads the answers from the data folder.
  write_file(root / "data" / std::string(permissions::NOTIFICATION_PERMISSIONS_FILE),
             "allow https://a.example\n");
  permissions::NotificationAnswers answers;
  platform::WebsiteDataFolderCheck check = checks.folder_check(answers);
  ASSERT_TRUE(check(folders()));
  EXPECT_EQ(answers.decision("https://a.example"), permissions::SiteDecision::Allow);

  // A later engine's folders cannot be used: its answers last for the run.
  fs::remove_all(root / "cache");
  write_file(root / "cache", "a file where the cache folder should be");
  // The file with the answer is still in the data folder, but refusing the folders must also drop
  // what was read from it earlier.
  ASSERT_FALSE(check(folders()));
  EXPECT_TRUE(answers.decisions().empty());
}

TEST(WebsiteDataChecks, NoCheckMadeHasNothingFound) {
  // With no check made, stores_inspected is true, so that a report does not claim the stores could
  // not be inspected.
  const WebsiteDataChecks checks;
  EXPECT_FALSE(checks.found().unusable);
  EXPECT_TRUE(checks.found().damaged.empty());
  EXPECT_TRUE(checks.found().stores_inspected);
}

}  // namespace
}  // namespace quillmere::web
