/*
 * Connects the engine's notification signals to the kept answers and to the desktop. Decisions go
 * to web processes as they start, and later settle permission requests and state queries by
 * origin; a request with no decision to settle it becomes a question to the user, whose answer is
 * handed back to be kept. A notification that passes the rate check is held under its engine id
 * while it shows, so that a click on the desktop notice finds it and its closing withdraws the
 * notice. Everything but the handing out at process start waits for attach, which supplies the
 * desktop.
 */
#include "platform/gtk/web_view/web_notifications.hpp"

#include <string>
#include <utility>

#include "log/log.hpp"
#include "permissions/permission_questions.hpp"
#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/web_view/web_view_ui.hpp"
#include "url/display_host.hpp"

namespace quillmere::platform::gtk {

namespace {

using permissions::SiteDecision;

// Showing and withdrawing must name a notice alike, so both build the name here: engine id 7 gives
// "web-7".
std::string notice_id(std::uint64_t engine_id) { return "web-" + std::to_string(engine_id); }

// Owns the list and one reference to each origin in it, and releases both when the handler's scope
// ends, also by an exception. It must not be copied, as each copy would release them again.
struct OriginList {
  GList* origins = nullptr;
  ~OriginList() {
    g_list_free_full(origins, [](gpointer o) {
      webkit_security_origin_unref(static_cast<WebKitSecurityOrigin*>(o));
    });
  }
  void add(const std::string& origin) {
    // An origin the engine cannot parse gives null and is left out. Prepending reverses the order,
    // which does not matter as the lists serve as sets.
    if (WebKitSecurityOrigin* parsed = webkit_security_origin_new_for_uri(origin.c_str())) {
      origins = g_list_prepend(origins, parsed);
    }
  }
};

}  // namespace

WebNotifications::WebNotifications(WebKitWebContext* context,
                                   permissions::NotificationAnswers& answers)
    : answers_(answers) {
  // Connected here and not in attach, because start_view_engine starts a web process before there
  // is a desktop to attach; connected later, that process would miss the answers.
  signals_.emplace_back(context, "initialize-notification-permissions",
                        G_CALLBACK(on_initialize_permissions), this);
}

void WebNotifications::attach(WebKitWebView* view, DesktopNotifications& desktop) {
  // To be called once: each further call would connect the three handlers again beside the first
  // ones.
  desktop_ = &desktop;
  signals_.emplace_back(view, "permission-request", G_CALLBACK(on_permission_request), this);
  signals_.emplace_back(view, "query-permission-state", G_CALLBACK(on_query_permission), this);
  signals_.emplace_back(view, "show-notification", G_CALLBACK(on_show), this);
}

void WebNotifications::on_initialize_permissions(WebKitWebContext* context,
                                                 gpointer data) noexcept {
  guard_c_callback("the notification permissions", [&] {
    const auto& self = *static_cast<WebNotifications*>(data);
    OriginList allowed, denied;
    for (const auto& [origin, decision] : self.answers_.decisions()) {
      (decision == SiteDecision::Allow ? allowed : denied).add(origin);
    }
    webkit_web_context_initialize_notification_permissions(context, allowed.origins,
                                                           denied.origins);
  });
}

gboolean WebNotifications::on_permission_request(WebKitWebView* view,
                                                 WebKitPermissionRequest* request,
                                                 gpointer data) noexcept {
  return guard_c_callback("a notification permission request", [&]() -> gboolean {
    // FALSE leaves other kinds of permission request to other handlers or the engine's default.
    if (!WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return FALSE;
    auto& self = *static_cast<WebNotifications*>(data);
    const std::optional<std::string> origin = page_origin(webkit_web_view_get_uri(view));
    // Without an origin there is nothing to look up, so such a page gets the question each time.
    if (const auto decision = origin ? self.answers_.decision(*origin) : std::nullopt) {
      // Known from an earlier answer in a web process started before it.
      decide_permission(request, *decision == SiteDecision::Allow);
      return TRUE;
    }
    // The callback holds its own copy of the origin, since the answer can come after this handler
    // has returned and the view may show another page by then. An answer neither accepted nor
    // refused is passed on as Unanswered, so that it does not count as a denial.
    ask_site_permission(
        view, request,
        permissions::permission_question(permissions::SiteCapability::Notifications, origin),
        [&self, origin](PageAnswer answer) {
          self.answers_.answered(origin, answer.accepted ? permissions::QuestionAnswer::Allowed
                                         : answer.refused
                                             ? permissions::QuestionAnswer::Denied
                                             : permissions::QuestionAnswer::Unanswered);
        });
    return TRUE;
  });
}

// Without an answer the engine says "prompt", even to an origin it was told
// to allow.
gboolean WebNotifications::on_query_permission(WebKitWebView*, WebKitPermissionStateQuery* query,
                                               gpointer data) noexcept {
  return guard_c_callback("a notification permission query", [&]() -> gboolean {
    if (g_strcmp0(webkit_permission_state_query_get_name(query), "notifications") != 0) {
      return FALSE;
    }
    const auto& self = *static_cast<WebNotifications*>(data);
    // The origin comes from the query itself, not from the view's address. An opaque origin has no
    // string form, so the pointer is null and the state is "prompt".
    GCharPtr origin(
        webkit_security_origin_to_string(webkit_permission_state_query_get_security_origin(query)));
    const auto decision = origin ? self.answers_.decision(origin.get()) : std::nullopt;
    webkit_permission_state_query_finish(query, !decision ? WEBKIT_PERMISSION_STATE_PROMPT
                                                : *decision == SiteDecision::Allow
                                                    ? WEBKIT_PERMISSION_STATE_GRANTED
                                                    : WEBKIT_PERMISSION_STATE_DENIED);
    return TRUE;
  });
}

gboolean WebNotifications::on_show(WebKitWebView* view, WebKitNotification* notification,
                                   gpointer data) noexcept {
  return guard_c_callback("a web notification", [&]() -> gboolean {
    auto& self = *static_cast<WebNotifications*>(data);
    // Not shown: the page hears no "show". Without a service the engine's
    // own attempt fails too.
    if (!self.desktop_ || self.desktop_->service() == DesktopNotifications::Service::None) {
      return FALSE;
    }
    const char* uri = webkit_web_view_get_uri(view);
    // Pages without an origin share one key, "null", for the rate check and the log line.
    const std::string origin = page_origin(uri).value_or("null");
    const shell::NoticeTurn turn = self.rate_.next(origin, shell::NoticeRate::Clock::now());
    if (turn != shell::NoticeTurn::Show) {
      if (turn == shell::NoticeTurn::DropAndSay) {
        log::note(shell::dropped_notices_line(origin));
      }
      // Closing it and returning TRUE ends the matter here; FALSE would let the engine try to show
      // the notification itself. This comes before anything is recorded, so a dropped notification
      // leaves no new entry behind.
      webkit_notification_close(notification);
      return TRUE;
    }
    const std::uint64_t id = webkit_notification_get_id(notification);
    const char* title = webkit_notification_get_title(notification);
    const char* body = webkit_notification_get_body(notification);
    shell::PageNotice shown =
        shell::page_notice(url::display_host(uri ? uri : ""), title ? title : "", body ? body : "");
    // Recorded before the desktop shows it, so that a click or a closing finds the entry. The
    // reference keeps the notification alive for a later click, and an entry already under this id
    // is replaced together with its connection.
    self.shown_.insert_or_assign(
        id, Shown{retain(notification),
                  SignalConnection(notification, "closed", G_CALLBACK(on_closed), &self)});
    self.desktop_->show(notice_id(id),
                        Notice{.title = std::move(shown.title),
                               .body = std::move(shown.body),
                               .on_click =
                                   [&self, id] {
                                     // The click carries the id and not a pointer: if the
                                     // notification has closed in the meantime, its entry is gone
                                     // and the click does nothing.
                                     const auto found = self.shown_.find(id);
                                     if (found == self.shown_.end()) return;
                                     webkit_notification_clicked(found->second.notification.get());
                                   },
                               .buttons = {}});
    return TRUE;
  });
}

void WebNotifications::on_closed(WebKitNotification* notification, gpointer data) noexcept {
  guard_c_callback("a web notification closed", [&] {
    auto& self = *static_cast<WebNotifications*>(data);
    const std::uint64_t id = webkit_notification_get_id(notification);
    // The desktop pointer needs no check, as on_show connects this handler only after it has found
    // a desktop with a service.
    self.desktop_->withdraw(notice_id(id));
    // The signal's own connection goes with it; the engine holds the
    // notification for the rest of the emission.
    self.shown_.erase(id);
  });
}

}  // namespace quillmere::platform::gtk
