// Downloads of the view's pages: saved into the user's download folder under
// a name of their own, never over a file already there, never opened or run
// by themselves, never resumed. The user hears when each starts and when it
// ends or fails, in a desktop notification and a line on standard error.
#pragma once

#include <webkit/webkit.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/desktop_notifications.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/signal_connection.hpp"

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

 private:
  struct Download {
    // Borrowed.
    Downloads* owner;
    std::string id;
    std::filesystem::path path;
    bool failed = false;
    std::vector<SignalConnection> signals;
  };

  static void on_started(WebKitNetworkSession* session, WebKitDownload* download,
                         gpointer self) noexcept;
  static gboolean on_decide_destination(WebKitDownload* download, const char* suggested,
                                        gpointer record) noexcept;
  static void on_failed(WebKitDownload* download, GError* error, gpointer record) noexcept;
  static void on_finished(WebKitDownload* download, gpointer record) noexcept;

  void open(const std::filesystem::path& path);
  void show_in_folder(const std::filesystem::path& path);

  // Borrowed.
  WebKitWebView* view_;
  DesktopNotifications& desktop_;
  // Kept after they end: a finished one's notice can still open its file.
  std::vector<std::unique_ptr<Download>> downloads_;
  std::optional<SignalConnection> started_;
};

}  // namespace quillmere::platform::gtk
