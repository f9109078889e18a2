// A page's alert, confirm, prompt and leave-page question, asked in dialogs
// of the window (dialog_window.hpp) that name the host of the frame that
// asks, and say so when it is a frame of another origin than the page's.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <vector>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/web_view/frame_reports.hpp"
#include "shell/script_dialog_run.hpp"

namespace quillmere::platform::gtk {

// confirm and prompt offer Cancel and OK, OK the default; prompt's entry
// holds the page's default text; the leave-page question offers Stay and
// Leave, Leave the default, as browsers do. From a page's third dialog on, a
// check box offers to stop its further dialogs until another page loads or
// it is reloaded (shell::ScriptDialogRun).
class ScriptDialogs {
 public:
  // `view` and `frames`, which tells the frame of each, must outlive this.
  ScriptDialogs(WebKitWebView* view, FrameReports& frames);
  ScriptDialogs(const ScriptDialogs&) = delete;
  ScriptDialogs& operator=(const ScriptDialogs&) = delete;

  // Told each answer the user gives to a leave-page question: true for Leave.
  // A question gone unanswered with its window tells nothing.
  void watch_leave_answers(std::move_only_function<void(bool leave)> watch) {
    leave_answered_ = std::move(watch);
  }

  struct Open;

 private:
  static gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog,
                                   gpointer self) noexcept;
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) noexcept;
  // `response` as dialog_window.hpp's ask gives it.
  static void answer(Open& open, int response);

  FrameReports& frames_;
  shell::ScriptDialogRun run_;
  std::move_only_function<void(bool leave)> leave_answered_;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
