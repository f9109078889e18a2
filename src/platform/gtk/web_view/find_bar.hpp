// The view's find bar: a search bar above the page that finds text with the
// engine's find controller as it is typed, in every frame, and counts the
// matches.
#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <vector>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/keys/window_keys.hpp"

namespace quillmere::platform::gtk {

// Return and Shift+Return in its field go to the next and the previous
// match, Ctrl+G and Shift+Ctrl+G anywhere in the window too when the page
// leaves them unhandled; Escape closes it and gives the focus back to the
// page. Case is ignored and the search wraps around.
class FindBar {
 public:
  // `view` must outlive this, and `window` must hold content().
  FindBar(GtkWindow* window, WebKitWebView* view);
  FindBar(const FindBar&) = delete;
  FindBar& operator=(const FindBar&) = delete;
  ~FindBar();

  // The bar above the view, hidden until open(), in one widget for the
  // window. Given the focus, it hands it on to the view, or to the bar's
  // field while the bar is open.
  GtkWidget* content() const { return content_; }

  // Shows the bar, or gives it the focus again, with its text selected.
  void open();

 private:
  static void on_search_changed(GtkSearchEntry* entry, gpointer self) noexcept;
  static void on_next(GtkSearchEntry* entry, gpointer self) noexcept;
  static void on_previous(GtkSearchEntry* entry, gpointer self) noexcept;
  static gboolean on_entry_key(GtkEventControllerKey* controller, guint key, guint,
                               GdkModifierType modifiers, gpointer self) noexcept;
  static void on_close(GtkWidget*, gpointer self) noexcept;
  static void on_focus_taken(GtkEventControllerFocus* controller, GParamSpec*,
                             gpointer self) noexcept;
  static gboolean on_idle_hand_on(gpointer self) noexcept;
  static void on_counted(WebKitFindController* controller, guint count, gpointer self) noexcept;
  static void on_not_found(WebKitFindController* controller, gpointer self) noexcept;

  void set_shown(bool shown);
  void search();
  // Hides the bar and its matches, and gives the focus back to the page.
  void close();
  // To the next match (or the previous one) of the text in the field,
  // opening the bar if needed; nothing without a text.
  void step(bool forward);
  void show_count(guint count);

  // Borrowed: the view and the bar belong to the window's content.
  WebKitWebView* view_;
  WebKitFindController* controller_;
  GtkWidget* content_;
  GtkWidget* bar_;
  GtkWidget* entry_;
  GtkWidget* count_;
  std::vector<SignalConnection> signals_;
  std::optional<WindowKeys> keys_;
  guint hand_on_source_ = 0;
};

}  // namespace quillmere::platform::gtk
