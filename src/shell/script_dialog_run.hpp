// A page's script dialogs (alert, confirm, prompt and the leave-page
// question) since it loaded. As browsers do, once a few have come one after
// another the user may stop the rest until the page is reloaded or left, so
// that no page can hold the window with dialog after dialog.
#pragma once

#include <string_view>

#include "text/translation.hpp"

namespace quillmere::shell {

enum class DialogTurn {
  Show,
  // Shown with the offer to stop the page's further dialogs.
  ShowWithStopOffer,
  // Answered at once without showing anything: alert returns, confirm
  // answers false, prompt null, and the page may be left.
  Suppress,
};

class ScriptDialogRun {
 public:
  // The first dialog of a page that comes with the offer.
  static constexpr int OFFER_STOP_FROM = 3;
  // The offer's check box, an underscore before its access key; marked
  // here, translated where it is shown.
  static constexpr const char* STOP_OFFER = N_("_Don’t let this page show more dialogs");

  // The page asks for one more dialog.
  DialogTurn next();
  // The user took the offer.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  // Another document replaced the page, or it was reloaded.
  void page_changed();

 private:
  int asked_ = 0;
  bool stopped_ = false;
};

}  // namespace quillmere::shell
