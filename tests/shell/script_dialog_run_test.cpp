/*
 * Counts a page's script dialogs and decides how each is shown, up to suppressing them once the
 * user has stopped them.
 */
#include "shell/script_dialog_run.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quillmere::shell {
namespace {

// Each call to next counts as one dialog, so successive calls here continue the same run.
std::vector<DialogTurn> turns(ScriptDialogRun& run, int count) {
  std::vector<DialogTurn> seen;
  for (int i = 0; i < count; ++i) seen.push_back(run.next());
  return seen;
}

TEST(ScriptDialogRun, TheThirdDialogOnOffersToStopAndStoppingSuppressesUntilThePageChanges) {
  using enum DialogTurn;
  ScriptDialogRun run;
  EXPECT_EQ(turns(run, 4), (std::vector{Show, Show, ShowWithStopOffer, ShowWithStopOffer}));
  run.stop();
  EXPECT_EQ(turns(run, 3), (std::vector{Suppress, Suppress, Suppress}));
  run.page_changed();
  // A page change clears both the stop and the count, so the offer returns only at the third
  // dialog.
  EXPECT_EQ(turns(run, 3), (std::vector{Show, Show, ShowWithStopOffer}));
}

}  // namespace
}  // namespace quillmere::shell
