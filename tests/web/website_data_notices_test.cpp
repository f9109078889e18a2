/*
 * Pins the exact wording of the notices about damaged website data: the list of what was lost,
 * sizes, and the log line, headline and reason. The texts build on each other, as the list of
 * losses reappears inside the notice's reason.
 */
#include "web/website_data_notices.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quillmere::web {
namespace {

using storage::DamagedStore;
using storage::StoreKind;

// A store that was moved aside successfully: the last member holds its new path, the database's
// own with ".damaged-Z" added.
DamagedStore damaged(StoreKind kind, const std::string& database, const std::string& origin = "") {
  return {{kind, database, origin}, "database disk image is malformed", database + ".damaged-Z"};
}

TEST(LostDataText, NamesEachLossOnceInPlainWords) {
  // The second and third entries are different stores of one site and count as one loss. The last
  // has no origin to name and becomes "a site".
  const std::vector<DamagedStore> stores = {
      damaged(StoreKind::Cookies, "/d/cookies.sqlite"),
      damaged(StoreKind::IndexedDb, "/d/a/IndexedDB.sqlite3", "https://notes.example"),
      damaged(StoreKind::LocalStorage, "/d/a/localstorage.sqlite3", "https://notes.example"),
      damaged(StoreKind::IndexedDb, "/d/b/IndexedDB.sqlite3"),
  };
  EXPECT_EQ(lost_data_text(std::span(stores).first(1)), "cookies");
  EXPECT_EQ(lost_data_text(std::span(stores).first(3)),
            "cookies and the stored data of https://notes.example");
  EXPECT_EQ(lost_data_text(stores),
            "cookies, the stored data of https://notes.example and the stored data of a site");
}

TEST(SizeText, CountsInSiUnitsLikeTheDesktop) {
  // The unit is chosen after rounding: 999'950'000 bytes are 999.95 MB, which would round to
  // 1000.0 MB, so the text moves up to 1.0 GB. By contrast 99'999'999 rounds to 100.0 MB and
  // stays. Units step by 1000, so 1'048'576 is 1.0 MB.
  const std::pair<std::uintmax_t, const char*> cases[] = {
      {0, "0 bytes"},          {1, "1 byte"},
      {999, "999 bytes"},      {1000, "1.0 kB"},
      {1'048'576, "1.0 MB"},   {99'999'999, "100.0 MB"},
      {999'950'000, "1.0 GB"}, {5'400'000'000, "5.4 GB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(size_text(bytes), text) << bytes;
}

TEST(DamagedStoresNotice, SaysWhereEachWentOrWhyItStayed) {
  std::vector<DamagedStore> stores = {
      damaged(StoreKind::Cookies, "/d/cookies.sqlite"),
      damaged(StoreKind::IndexedDb, "/d/a/IndexedDB.sqlite3", "https://notes.example"),
  };
  const WebsiteDataNotice moved = damaged_stores_notice("/d", stores);
  EXPECT_EQ(moved.log_line,
            "Damaged website data was found in /d: cookies (database disk image is malformed; "
            "moved to /d/cookies.sqlite.damaged-Z) and the stored data of https://notes.example "
            "(database disk image is malformed; moved to /d/a/IndexedDB.sqlite3.damaged-Z). Fresh "
            "stores start in their place.");
  EXPECT_EQ(moved.headline, "Damaged website data was set aside");
  EXPECT_EQ(moved.subject, "/d");
  EXPECT_NE(moved.reason.find("lost: cookies and the stored data of https://notes.example."),
            std::string::npos)
      << moved.reason;

  // set_aside holds either the new path or the error text. With the error, the log line names
  // where the store still lies and why.
  stores[1].set_aside = std::unexpected("Operation not permitted");
  const WebsiteDataNotice stuck = damaged_stores_notice("/d", stores);
  EXPECT_NE(stuck.log_line.find("the stored data of https://notes.example (database disk image "
                                "is malformed; left in /d/a/IndexedDB.sqlite3, as it could not "
                                "be moved: Operation not permitted). What could not be moved "
                                "stays unusable."),
            std::string::npos)
      << stuck.log_line;
  // One store left in place is enough to change the headline, although the cookies were moved.
  EXPECT_EQ(stuck.headline, "Website data is damaged");
}

}  // namespace
}  // namespace quillmere::web
