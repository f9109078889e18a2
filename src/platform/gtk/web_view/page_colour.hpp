// The colour of the page in a WebKitWebView where it meets the title bar:
// the engine's theme colour (HTML's <meta name="theme-color">) where the
// page gives one, else the colour at the top of the page, read by a script
// in a world of the program's own.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "shell/colour.hpp"

namespace quillmere::platform::gtk {

class PageColour {
 public:
  using Changed = std::move_only_function<void(std::optional<shell::Colour>)>;

  // `view` must outlive this; `changed` runs on the main thread with each
  // colour read, after a load has finished and whenever the theme colour changes.
  PageColour(WebKitWebView* view, Changed changed);
  PageColour(const PageColour&) = delete;
  PageColour& operator=(const PageColour&) = delete;
  ~PageColour();

 private:
  static void on_theme_colour(GObject*, GParamSpec*, gpointer self) noexcept;
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) noexcept;
  static void read_done(GObject* view, GAsyncResult* result, gpointer self) noexcept;
  static gboolean read_again(gpointer self) noexcept;
  void read();

  WebKitWebView* view_;
  Changed changed_;
  GObjectPtr<GCancellable> cancellable_;
  guint read_again_ = 0;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
