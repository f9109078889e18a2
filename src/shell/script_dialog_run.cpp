/*
 * Counts a page's dialogs: the first two show plainly, later ones with the offer, until stopped.
 */
#include "shell/script_dialog_run.hpp"

namespace quillmere::shell {

DialogTurn ScriptDialogRun::next() {
  if (stopped_) return DialogTurn::Suppress;
  ++asked_;
  return asked_ >= OFFER_STOP_FROM ? DialogTurn::ShowWithStopOffer : DialogTurn::Show;
}

void ScriptDialogRun::page_changed() {
  asked_ = 0;
  stopped_ = false;
}

}  // namespace quillmere::shell
