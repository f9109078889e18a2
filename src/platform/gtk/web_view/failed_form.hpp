// The page's form submissions on WebKitGTK (platform/failed_form.hpp): a
// script of our own world reports each POST of a form in the top frame, and
// sends one again after the view went back to its page.
#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/glib/signal_connection.hpp"

namespace quillmere::platform::gtk {

class FailedForm {
 public:
  // `view` must outlive this; before its first load.
  explicit FailedForm(WebKitWebView* view);
  FailedForm(const FailedForm&) = delete;
  FailedForm& operator=(const FailedForm&) = delete;

  // The main frame's load of `uri` failed: whether it was the last form
  // submission, which resend() then sends again.
  bool load_failed(const char* uri);
  bool resend();

 private:
  // Which form of the page, and which of its controls sent it (-1: none).
  struct Submission {
    int form;
    int submitter;
    std::string action;
  };

  static void on_submitted(WebKitUserContentManager*, JSCValue* message, gpointer self) noexcept;
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) noexcept;

  WebKitWebView* view_;
  std::optional<Submission> last_;
  std::optional<Submission> failed_;
  // Sent again once the page it came from is back.
  std::optional<Submission> resending_;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
