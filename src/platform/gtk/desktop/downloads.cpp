/*
 * Follows each engine download from its start to a desktop notice. A started download gets a
 * record with its own signal connections, and its file is named only when both the gate has
 * allowed it and the engine has asked for a destination, in whichever order these come. The
 * engine's closing signals then decide the outcome, with the byte counts checked before a file is
 * called saved. What the user is told goes through tell, which logs it and shows it under the
 * record's id.
 */
#include "platform/gtk/desktop/downloads.hpp"

#include <gtk/gtk.h>

#include <cstdint>
#include <limits>
#include <system_error>

#include "download/download_name.hpp"
#include "download/download_report.hpp"
#include "log/log.hpp"
#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/gtk_compat.hpp"
#include "text/translation.hpp"

namespace quillmere::platform::gtk {

namespace {

// The file manager's interface that shows a file selected in its folder
// (freedesktop.org's file manager D-Bus interface, 1.0).
constexpr const char* FILE_MANAGER_NAME = "org.freedesktop.FileManager1";
constexpr const char* FILE_MANAGER_PATH = "/org/freedesktop/FileManager1";
// After 5 s without an answer the call fails, and on_items_shown opens the folder instead.
constexpr int FILE_MANAGER_TIMEOUT_MS = 5000;

std::string file_uri(const std::filesystem::path& path) {
  GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  return uri ? uri.get() : "";
}

// Owns the copy of the path that show_path made for it, and frees it on success as well as on
// failure.
void report_open_failure(GObject* source, GAsyncResult* result, gpointer path) noexcept {
  guard_c_callback("the desktop's answer to an open", [&] {
    const GCharPtr owned_path(static_cast<gchar*>(path));
    GErrorOut error;
    if (!show_uri_finish(source, result, error.out())) {
      log::note(std::string("cannot open ") + owned_path.get() + ": " + error.get()->message);
    }
  });
}

// Opens `path` with the desktop's application for it, as a file manager would.
void show_path(GtkWindow* window, const std::filesystem::path& path) {
  show_uri(window, file_uri(path).c_str(), report_open_failure, g_strdup(path.c_str()));
}

// What the fallback needs once the reply comes: allocated by show_in_folder, freed by
// on_items_shown. The window is referenced so that it still exists by then.
struct FolderRequest {
  GObjectPtr<GtkWindow> window;
  std::filesystem::path path;
};

// Without a file manager that selects the file, its folder opens.
void on_items_shown(GObject* bus, GAsyncResult* result, gpointer data) noexcept {
  guard_c_callback("the file manager's answer", [&] {
    std::unique_ptr<FolderRequest> request(static_cast<FolderRequest*>(data));
    GErrorOut error;
    const GVariantPtr reply(
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, error.out()));
    // A reply of whatever content means the file manager took the request. An error, be it a
    // missing service or the timeout, leaves `reply` null.
    if (reply) return;
    show_path(request->window.get(), request->path.parent_path());
  });
}

// The engine's lengths say "unknown" as 0 or as -1 made unsigned.
std::optional<std::uint64_t> known_length(std::uint64_t length) {
  // -1 made unsigned is 18446744073709551615, above the signed maximum of 9223372036854775807, so
  // it counts as unknown; 5000 passes through. A length that really is 0 is unknown too.
  if (length == 0 || length > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  return length;
}

// Gathers the byte counts that the shortfall check compares. Whatever cannot be learned stays
// unset rather than becoming 0, which would look like a real count.
download::Arrival arrival(WebKitDownload* download, const std::filesystem::path& path) {
  download::Arrival arrival{.received = webkit_download_get_received_data_length(download)};
  std::error_code error;
  // Looks at the path itself without following a link, so only a regular file is measured; a
  // missing file leaves `in_file` unset.
  const auto status = std::filesystem::symlink_status(path, error);
  if (std::filesystem::is_regular_file(status)) {
    arrival.in_file = std::filesystem::file_size(path, error);
    // On failure file_size returns the largest unsigned value, which must not pass for a size.
    if (error) arrival.in_file.reset();
  }
  WebKitURIResponse* response = webkit_download_get_response(download);
  if (!response) return arrival;
  arrival.expected = known_length(webkit_uri_response_get_content_length(response));
  if (SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response)) {
    // The header's length is taken only when it frames the body; a chunked response leaves it
    // unset.
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
      arrival.content_length = known_length(soup_message_headers_get_content_length(headers));
    }
    // With a content encoding, Content-Length counts the encoded bytes, so the check needs to know
    // of it.
    if (const char* encoding = soup_message_headers_get_one(headers, "Content-Encoding")) {
      arrival.content_encoding = encoding;
    }
  }
  return arrival;
}

}  // namespace

// Falls back to "Downloads" in the home folder when the desktop names none. The folder may not
// exist yet; save creates it.
std::filesystem::path download_folder() {
  if (const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return folder;
  return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

// True means the decision has been made here and the caller must not make another; false leaves it
// open. The download it starts then arrives through on_started.
bool download_unshowable(WebKitResponsePolicyDecision* decision) {
  if (webkit_response_policy_decision_is_mime_type_supported(decision)) return false;
  webkit_policy_decision_download(WEBKIT_POLICY_DECISION(decision));
  return true;
}

Downloads::Downloads(WebKitNetworkSession* session, WebKitWebView* view,
                     DesktopNotifications& desktop)
    : view_(view), desktop_(desktop) {
  started_.emplace(session, "download-started", G_CALLBACK(on_started), this);
  loads_.emplace(view, "load-changed", G_CALLBACK(on_load_changed), this);
}

void Downloads::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) noexcept {
  guard_c_callback("a load under downloads", [&] {
    auto& owner = *static_cast<Downloads*>(self);
    // Committed is the point at which the new page replaces the old one; earlier load events leave
    // the gate's state alone.
    if (event == WEBKIT_LOAD_COMMITTED && owner.gate_) owner.gate_->page_changed();
  });
}

void Downloads::on_started(WebKitNetworkSession*, WebKitDownload* download,
                           gpointer data) noexcept {
  guard_c_callback("a download", [&] {
    auto& self = *static_cast<Downloads*>(data);
    auto record = std::make_unique<Download>(
        Download{.owner = &self,
                 .id = "download-" + std::to_string(++self.started_count_),
                 .download = retain(download)});
    // The record is on the heap, so this pointer stays valid while `downloads_` grows and moves
    // its elements.
    Download* state = record.get();
    state->signals.emplace_back(download, "decide-destination", G_CALLBACK(on_decide_destination),
                                state);
    state->signals.emplace_back(download, "failed", G_CALLBACK(on_failed), state);
    state->signals.emplace_back(download, "finished", G_CALLBACK(on_finished), state);
    // Stored before any decision, because a refusal finds the record in `downloads_` to erase it.
    self.downloads_.push_back(std::move(record));
    // Without a gate, a download is refused.
    if (!self.gate_) return decided(*state, false);
    // The answer may come after the owner has gone, and the record with it, so the weak pointer is
    // checked before `state` is touched. The gate must answer once only: a refusal frees the
    // record.
    self.gate_->download_starting([owner = std::weak_ptr(self.self_), state](bool allowed) {
      if (owner.lock()) decided(*state, allowed);
    });
  });
}

void Downloads::decided(Download& record, bool allowed) {
  if (!allowed) {
    // Not a failure the user hears of: the gate has said why.
    record.signals.clear();
    // Cancelling makes the engine emit "failed", which is why the record's connections are dropped
    // first.
    webkit_download_cancel(record.download.get());
    // This destroys `record`, so nothing may use it afterwards.
    std::erase_if(record.owner->downloads_,
                  [&](const std::unique_ptr<Download>& kept) { return kept.get() == &record; });
    return;
  }
  record.allowed = true;
  // A stored name means the engine asked before the gate answered, so the save happens now. If the
  // gate answers first, only the flag is set and on_decide_destination saves when the engine asks.
  if (record.suggested) save(record, record.suggested->c_str());
}

gboolean Downloads::on_decide_destination(WebKitDownload*, const char* suggested,
                                          gpointer data) noexcept {
  return guard_c_callback("a download's file", [&]() -> gboolean {
    auto& record = *static_cast<Download*>(data);
    // Nothing is written until the gate has decided (WebKitGTK 2.40 waits
    // for a destination set later).
    if (!record.allowed) {
      // A null name is stored as a present value too, since decided tests only whether the engine
      // has asked.
      record.suggested = suggested ? suggested : "";
      return TRUE;
    }
    save(record, suggested);
    return TRUE;
  });
}

// Runs once per record, as it lets go of the record's reference to the download. Later handlers
// use the download the signal passes them.
void Downloads::save(Download& record, const char* suggested) {
  const std::filesystem::path folder = download_folder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  record.path = download::free_download_path(folder, suggested ? suggested : "");
  // The engine never replaces a file (allow-overwrite stays off): one that
  // appeared since the name was chosen fails the download.
  webkit_download_set_destination(record.download.get(), record.path.c_str());
  // Its signals say the rest.
  record.download.reset();
  record.owner->tell(record, download::started_report(record.path));
}

void Downloads::on_failed(WebKitDownload*, GError* error, gpointer data) noexcept {
  guard_c_callback("a failed download", [&] {
    auto& record = *static_cast<Download*>(data);
    // The engine emits "finished" after "failed" as well; the flag keeps on_finished from
    // reporting a second outcome.
    record.failed = true;
    // The engine removes what it wrote of the file; nothing resumes it.
    // It may fail before it has a file.
    record.owner->tell(record, download::failed_report(record.path, error->message));
  });
}

void Downloads::on_finished(WebKitDownload* download, gpointer data) noexcept {
  guard_c_callback("a finished download", [&] {
    auto& record = *static_cast<Download*>(data);
    if (record.failed) return;
    // "finished" alone does not prove the file whole. One that fell short is removed before the
    // notice goes out, and the notice is shown even if the removal fails.
    if (const auto shortfall = download::shortfall(arrival(download, record.path))) {
      std::error_code error;
      std::filesystem::remove(record.path, error);
      record.owner->tell(record, download::cut_short_report(record.path, *shortfall));
      return;
    }
    record.owner->tell(record, download::saved_report(record.path));
  });
}

// Start and outcome share the record's id, so for "download-1" the outcome's notice takes the
// place of the one shown at the start.
void Downloads::tell(const Download& record, const download::DownloadReport& report) {
  log::note(report.line);
  std::vector<NoticeButton> buttons;
  if (report.offers_file) {
    // The buttons outlive this call, so they hold their own copy of the path.
    const std::filesystem::path path = record.path;
    buttons.push_back({_(download::OPEN_LABEL), [this, path] { open(path); }});
    buttons.push_back({_(download::SHOW_IN_FOLDER_LABEL), [this, path] { show_in_folder(path); }});
  }
  desktop_.show(record.id, Notice{.title = report.title,
                                  .body = report.body,
                                  .on_click = {},
                                  .buttons = std::move(buttons)});
}

void Downloads::open(const std::filesystem::path& path) {
  show_path(GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view_))), path);
}

void Downloads::show_in_folder(const std::filesystem::path& path) {
  auto* window = GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view_)));
  GDBusConnection* bus =
      g_application_get_dbus_connection(G_APPLICATION(gtk_window_get_application(window)));
  if (!bus) return show_path(window, path.parent_path());
  const std::string uri = file_uri(path);
  // The "^as" in the format below reads a null-terminated array and copies its strings, so these
  // locals need not outlive the call.
  const char* uris[] = {uri.c_str(), nullptr};
  // The same name serves as bus name and interface. The request passes to on_items_shown, which
  // frees it.
  g_dbus_connection_call(bus, FILE_MANAGER_NAME, FILE_MANAGER_PATH, FILE_MANAGER_NAME, "ShowItems",
                         g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE,
                         FILE_MANAGER_TIMEOUT_MS, nullptr, on_items_shown,
                         new FolderRequest{retain(window), path});
}

}  // namespace quillmere::platform::gtk
