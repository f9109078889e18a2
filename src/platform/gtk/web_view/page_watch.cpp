/*
 * Reports a page's address, load progress and colour to a PageObserver. The signal handlers ignore
 * what the signal carries and read the view's current state instead, which lets an idle callback
 * run the same handlers once for the first report.
 */
#include "platform/page_watch.hpp"

#include <optional>
#include <vector>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/web_view/page_colour.hpp"
#include "platform/gtk/web_view/web_view_parts.hpp"

namespace quillmere::platform {

struct PageWatch::Impl {
  Impl(WebKitWebView* web_view, PageObserver& page_observer)
      : view(web_view),
        observer(page_observer),
        colour(web_view, [this](std::optional<shell::Colour> found) {
          observer.page_colour_changed(found);
        }) {
    signals.emplace_back(view, "notify::uri", G_CALLBACK(on_address), this);
    signals.emplace_back(view, "notify::estimated-load-progress", G_CALLBACK(on_progress), this);
    // Both properties feed one handler, since its result depends on the two together.
    signals.emplace_back(view, "notify::is-loading", G_CALLBACK(on_progress), this);
    // The first load started with the view, before the watch: told from the loop.
    first_report = g_idle_add(report_now, this);
  }

  ~Impl() {
    // An idle call still pending would otherwise run with a pointer to a destroyed Impl.
    if (first_report) g_source_remove(first_report);
  }

  static gboolean report_now(gpointer self) noexcept {
    gtk::guard_c_callback("the page as the watch starts", [&] {
      // Cleared first: the source ends with this call, and the destructor must not remove an id
      // that is no longer valid.
      static_cast<Impl*>(self)->first_report = 0;
      on_address(nullptr, nullptr, self);
      on_progress(nullptr, nullptr, self);
    });
    return G_SOURCE_REMOVE;
  }

  static void on_address(GObject*, GParamSpec*, gpointer self) noexcept {
    gtk::guard_c_callback("the page's address", [&] {
      auto& impl = *static_cast<Impl*>(self);
      const char* uri = webkit_web_view_get_uri(impl.view);
      // A view without an address is reported as an empty one.
      impl.observer.page_address_changed(uri ? uri : "");
    });
  }

  // Progress is told only during a load: at 0.4 the observer gets 0.4, and once loading ends it
  // gets nullopt, whatever the last estimate was.
  static void on_progress(GObject*, GParamSpec*, gpointer self) noexcept {
    gtk::guard_c_callback("the page's load", [&] {
      auto& impl = *static_cast<Impl*>(self);
      impl.observer.load_progress_changed(
          webkit_web_view_is_loading(impl.view)
              ? std::optional(webkit_web_view_get_estimated_load_progress(impl.view))
              : std::nullopt);
    });
  }

  // Borrowed.
  WebKitWebView* view;
  PageObserver& observer;
  gtk::PageColour colour;
  // Declared after the members its handlers use, so it is destroyed before them.
  std::vector<gtk::SignalConnection> signals;
  guint first_report = 0;
};

// Moving a PageWatch moves just the pointer; the Impl keeps the address that its signals and idle
// callback hold.
PageWatch::PageWatch(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PageWatch::PageWatch(PageWatch&&) noexcept = default;
PageWatch& PageWatch::operator=(PageWatch&&) noexcept = default;
PageWatch::~PageWatch() = default;

PageWatch watch_page(WebView& view, PageObserver& observer) {
  return PageWatch(std::make_unique<PageWatch::Impl>(gtk::parts_of(view).engine_view, observer));
}

}  // namespace quillmere::platform
