/*
 * Builds the window's web view and ties to it the parts that recover failed pages, hand addresses
 * on, gate downloads and ask the user. create_main_view checks the settings, makes the message
 * sink, then a RecoveringView that registers its parts with the platform view, and returns both
 * window and view in a MainView. Messages and the view's observer share one FrameActivation: the
 * observer side records which frame acted, the sink side reads it. Much here depends on
 * declaration order, since members are built from and point to earlier ones.
 */
#include "web/main_view.hpp"

#include <utility>

#include "platform/application_name.hpp"
#include "platform/close_check.hpp"
#include "platform/download_gate.hpp"
#include "platform/failed_form.hpp"
#include "platform/page_frames.hpp"
#include "platform/page_question.hpp"
#include "platform/scheme_handler.hpp"
#include "shell/context_menu_choice.hpp"
#include "web/browsing_commands.hpp"
#include "web/checked_settings.hpp"
#include "web/chosen_browser_opener.hpp"
#include "web/download_starts.hpp"
#include "web/frame_activation.hpp"
#include "web/scheme_hand_over.hpp"
#include "web/view_recovery.hpp"
#include "window/page_title_bar.hpp"

namespace quillmere::web {

// The view with what brings it back when a page cannot be shown, and what
// takes the addresses it cannot show. On the heap, so the observer and the
// filter the view keeps stay where they are.
class RecoveringView final : public RecoverableView, public HandOverHost {
 public:
  RecoveringView(platform::WebView view, window::MainWindow& window,
                 std::shared_ptr<FrameActivation> frames, const std::string& start_address)
      : view_(std::move(view)),
        frames_(std::move(frames)),
        browser_([this](platform::PageQuestion note, auto closed) {
          // The answer's content is dropped: the note offers nothing but Close, so however it
          // ends, it counts as closed.
          platform::ask_page_question(
              view_, std::move(note),
              [closed = std::move(closed)](platform::PageAnswer) mutable { closed(); });
        }),
        title_bar_(window.native(), view_, start_address, platform::application_name(),
                   [this](const std::string& address) { browser_.open(address); }),
        recovery_(*this, platform::application_name()),
        hand_over_(window, menu_choice_, *this),
        download_starts_(
            window, menu_choice_, [this](platform::PageQuestion question, auto answer) {
              platform::ask_page_question(view_, std::move(question), std::move(answer));
            }) {
    // Registered in the body, once every member exists, because the view is given plain pointers
    // to them and a filter that reaches them through this.
    view_.set_observer(&recovery_);
    platform::set_retry_observer(view_, &recovery_);
    view_.set_navigation_filter(
        [this](const std::string& address) { return hand_over_.take(address); });
    platform::set_download_gate(view_, &download_starts_);
    platform::set_page_frame_observer(view_, frames_.get());
  }
  ~RecoveringView() {
    // Undone before any member goes: members die in reverse order, so view_ outlives the observers
    // and would otherwise be left with pointers to destroyed objects.
    view_.set_observer(nullptr);
    platform::set_retry_observer(view_, nullptr);
    view_.set_navigation_filter({});
    platform::set_download_gate(view_, nullptr);
    platform::set_page_frame_observer(view_, nullptr);
  }

  std::string address() const override { return view_.address(); }
  void load(const std::string& address) override { view_.load(address); }
  void show_page(const std::string& address, const std::string& html) override {
    view_.show_page(address, html);
  }
  bool shows_own_page() const override { return view_.shows_own_page(); }
  bool resend_failed_form() override { return platform::resend_failed_form(view_); }

  std::string page_address() const override { return view_.address(); }
  std::optional<std::string> scheme_handler(const std::string& scheme) const override {
    return platform::scheme_handler_name(scheme);
  }
  void ask(platform::PageQuestion question,
           std::move_only_function<void(platform::PageAnswer answer)> answer) override {
    platform::ask_page_question(view_, std::move(question), std::move(answer));
  }

  platform::WebView& view() { return view_; }
  ChosenBrowserOpener& browser() { return browser_; }
  ViewRecovery& recovery() { return recovery_; }
  shell::ContextMenuChoice& menu_choice() { return menu_choice_; }
  shell::QuitQuestion& quit_question() { return quit_question_; }

 private:
  // First, so built first and destroyed last: the title bar is built with it, and the callbacks
  // below reach it through this.
  platform::WebView view_;
  // Shared with the sink, which hands each message the window as its frame
  // sees it.
  std::shared_ptr<FrameActivation> frames_;
  // Before the title bar, whose button hands it the view's address.
  ChosenBrowserOpener browser_;
  window::PageTitleBar title_bar_;
  ViewRecovery recovery_;
  // Before what takes it.
  shell::ContextMenuChoice menu_choice_;
  SchemeHandOver hand_over_;
  DownloadStarts download_starts_;
  // The callback runs later, not here, and needs view_ to be alive then.
  shell::QuitQuestion quit_question_{[this] { platform::check_before_close(view_); }};
};

MainView::MainView(std::shared_ptr<window::MainWindow> window, std::unique_ptr<RecoveringView> view)
    : window_(std::move(window)), view_(std::move(view)) {}
// Defaulted here rather than in the header, where RecoveringView and BrowsingCommands are only
// declared: unique_ptr needs the complete types to delete them.
MainView::MainView(MainView&&) noexcept = default;
MainView& MainView::operator=(MainView&&) noexcept = default;
MainView::~MainView() = default;

shell::QuitQuestion& MainView::quit_question() { return view_->quit_question(); }

void MainView::add_browsing_commands(shell::AboutFacts about) {
  // A second call changes nothing, and its facts are dropped; the first ones stay in the menu.
  if (browsing_) return;
  browsing_ = BrowsingCommands::attach(window_->native(), view_->view(), view_->browser(),
                                       view_->menu_choice(), std::move(about));
}

std::expected<MainView, WebViewError> create_main_view(
    platform::WebEngine& engine, const WebsiteDataChecks& website_data,
    std::shared_ptr<window::MainWindow> window, const config::WindowAddress& start_address,
    std::span<const std::string_view> page_scripts, PageMessageHandler handler,
    const platform::WebViewOptions& options) {
  auto settings = checked_settings(start_address, page_scripts);
  if (!settings) return std::unexpected(settings.error());

  // The view owns the sink, and the sink a second share of the window, so a
  // message never finds the window gone.
  auto frames = std::make_shared<FrameActivation>();
  // The scoped controls live on the stack for one message, so a handler must not keep the
  // reference it is given. The captured shares keep the window and the frames they borrow alive,
  // and the frame is judged by the chain last reported through message_from.
  platform::MessageSink sink = [window, frames, handler = std::move(handler)](std::string message) {
    FrameScopedControls as_its_frame_sees_it(*window, *frames);
    handler(as_its_frame_sees_it, std::move(message));
  };
  // The same frames object goes to the view, which registers it as observer, and to the sink; with
  // two separate ones, no message would ever be matched to its frame.
  auto view = std::make_unique<RecoveringView>(
      platform::create_web_view(engine, window->native(), *settings, options, std::move(sink)),
      *window, frames, settings->start_address);
  // Comes after construction because the findings are also shown in the view; the address is the
  // checked one the title bar was given.
  view->recovery().report_website_data(website_data.found(), settings->start_address);
  // The window is moved only now, as the lines above still use it; the sink holds its own share.
  return MainView(std::move(window), std::move(view));
}

}  // namespace quillmere::web
