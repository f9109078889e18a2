// Downloads of the view's pages: saved into the user's download folder under
// a name of their own, never over a file already there, never opened or run
// by themselves, never resumed, and only those the gate lets through. The
// user hears when each starts and when it ends or fails, in a desktop
// notification and a line on standard error.
#pragma once

#include <webkit/webkit.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "download/download_report.hpp"
#include "platform/download_gate.hpp"
#include "platform/gtk/desktop/desktop_notifications.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"

namespace quillmere::platform::gtk {

// XDG_DOWNLOAD_DIR (xdg-user-dirs), or ~/Downloads where none is set.
std::filesystem::path download_folder();

// A response the view cannot show is downloaded, as one the server sends as
// an attachment is by the engine itself; the page stays. True when it is.
bool download_unshowable(WebKitResponsePolicyDecision* decision);

class Downloads {
 public:
  // Takes every download of `session`; `view`'s window is the one its
  // files are opened over. All three outlive this.
  Downloads(WebKitNetworkSession* session, WebKitWebView* view, DesktopNotifications& desktop);
  Downloads(const Downloads&) = delete;
  Downloads& operator=(const Downloads&) = delete;

  // Borrowed; null drops every download.
  void set_gate(DownloadGate* gate) { gate_ = gate; }

 private:
  struct Download {
    // Borrowed.
    Downloads* owner;
    std::string id;
    GObjectPtr<WebKitDownload> download;
    // The gate let it through.
    bool allowed = false;
    // The engine's name for the file, while the gate has not decided.
    std::optional<std::string> suggested = std::nullopt;
    std::filesystem::path path = {};
    bool failed = false;
    std::vector<SignalConnection> signals = {};
  };

  static void on_started(WebKitNetworkSession* session, WebKitDownload* download,
                         gpointer self) noexcept;
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) noexcept;
  static void decided(Download& record, bool allowed);
  static void save(Download& record, const char* suggested);
  static gboolean on_decide_destination(WebKitDownload* download, const char* suggested,
                                        gpointer record) noexcept;
  static void on_failed(WebKitDownload* download, GError* error, gpointer record) noexcept;
  static void on_finished(WebKitDownload* download, gpointer record) noexcept;

  // On standard error and in the download's notice.
  void tell(const Download& record, const download::DownloadReport& report);
  void open(const std::filesystem::path& path);
  void show_in_folder(const std::filesystem::path& path);

  // Borrowed.
  WebKitWebView* view_;
  DesktopNotifications& desktop_;
  DownloadGate* gate_ = nullptr;
  // Kept after they end: a finished one's notice can still open its file.
  std::vector<std::unique_ptr<Download>> downloads_;
  // Names each one's notice.
  unsigned started_count_ = 0;
  std::optional<SignalConnection> started_;
  std::optional<SignalConnection> loads_;
  // Gone with this: the gate's later decisions find nothing.
  std::shared_ptr<Downloads*> self_ = std::make_shared<Downloads*>(this);
};

}  // namespace quillmere::platform::gtk
