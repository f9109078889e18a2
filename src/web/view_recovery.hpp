// What the view does when a page cannot be shown: a failed load, a web
// process that ended, website data that cannot be kept. Each shows the error
// page in place of the address it was about.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/failed_form.hpp"
#include "platform/page_question.hpp"
#include "platform/web_view.hpp"
#include "storage/website_data_check.hpp"
#include "web/reload_budget.hpp"

namespace quillmere::web {

// The view as the recovery drives it; platform::WebView in the program.
class RecoverableView {
 public:
  virtual std::string address() const = 0;
  virtual void load(const std::string& address) = 0;
  virtual void show_page(const std::string& address, const std::string& html) = 0;
  virtual bool shows_own_page() const = 0;
  virtual void ask(platform::PageQuestion question,
                   std::move_only_function<void(platform::PageAnswer answer)> answer) = 0;
  virtual bool resend_failed_form() = 0;

 protected:
  ~RecoverableView() = default;
};

class ViewRecovery final : public platform::WebViewObserver, public platform::RetryObserver {
 public:
  using Now = std::move_only_function<ReloadBudget::Clock::time_point()>;

  // `view` is borrowed and must outlive this. What it does is also said in
  // diagnostic lines (log::note).
  ViewRecovery(RecoverableView& view, std::string product, Now now = ReloadBudget::Clock::now);

  // Silent, as a failed load always was: the page says it.
  void load_failed(const std::string& address, const platform::LoadFailure& failure) override;
  // Reloads the address the view showed, while the budget lasts.
  void web_process_ended(const std::string& address, platform::ProcessEnd why) override;
  // Retries the address a failed load left behind, unless it was a form's:
  // a form is sent again only when the user agrees.
  void network_available() override;
  // Loads the address again; a form submission is sent again only after the
  // user agreed in a question naming the site ("Send the form again?").
  void retry_requested(const std::string& address) override;

  // What the start-up check found, if anything: a diagnostic line for each
  // finding, and one page in the view for all of them, whose button goes on
  // to `start_address`. Website data that cannot be kept this run is the
  // one finding then. Stores the engine does not let us inspect are said to
  // be unchecked on standard error alone: there is nothing to show.
  void report_website_data(const storage::WebsiteDataCheck& check,
                           const std::string& start_address);

 private:
  void data_folder_unusable(const storage::FolderProblem& problem,
                            const std::string& start_address);
  void show(const std::string& address, std::string_view headline, std::string_view subject,
            std::string_view reason, std::string_view action);

  RecoverableView& view_;
  std::string product_;
  Now now_;
  ReloadBudget budget_ = ReloadBudget::after_process_ends();
  // The address whose failed load the view shows, if it shows one, and
  // whether that load was a form's submission.
  std::string failed_address_;
  bool failed_form_ = false;
};

// The reason a load failed, in plain words.
std::string plain_reason(const platform::LoadFailure& failure);

// Asked before a form whose submission failed is sent to `host` again.
platform::PageQuestion resend_form_question(std::string_view host);

}  // namespace quillmere::web
