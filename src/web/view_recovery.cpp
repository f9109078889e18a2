/*
 * Answers failed loads, ended web processes and website data problems with either a reload or the
 * program's own page. A failed load leaves its address in failed_address_, which
 * network_available() later uses to try again. An ended process is reloaded while the budget
 * allows it, and after that the user has to ask. Every page goes through show(), which builds the
 * HTML and gives it to the view.
 */
#include "web/view_recovery.hpp"

#include <string>
#include <utility>
#include <vector>

#include "web/diagnostics.hpp"
#include "web/error_page.hpp"
#include "web/website_data_notices.hpp"

namespace quillmere::web {

namespace {

std::string_view process_end_text(platform::ProcessEnd why) {
  switch (why) {
    case platform::ProcessEnd::ExceededMemoryLimit:
      return "it used more memory than it is allowed";
    case platform::ProcessEnd::Crashed:
      break;
  }
  // Also reached by a value the switch does not list, so the text is never empty.
  return "it crashed";
}

}  // namespace

std::string plain_reason(const platform::LoadFailure& failure) {
  switch (failure.kind) {
    case platform::LoadFailureKind::ConnectionRefused:
      return "Nothing answers at this address: the server refused the connection.";
    case platform::LoadFailureKind::HostNotFound:
      return "The server's name could not be found. Check the network connection.";
    case platform::LoadFailureKind::TimedOut:
      return "The server took too long to answer.";
    case platform::LoadFailureKind::NoNetwork:
      return "The server cannot be reached from this computer's network.";
    case platform::LoadFailureKind::Other:
      break;
  }
  // Kinds without a text of their own fall back on the message that came with the failure.
  return "The page could not be loaded (" + failure.message + ").";
}

ViewRecovery::ViewRecovery(RecoverableView& view, std::string product, Now now)
    : view_(view), product_(std::move(product)), now_(std::move(now)) {}

// The views need to last only for this call, since the page is built into a new string; callers
// can therefore pass temporaries.
void ViewRecovery::show(const std::string& address, std::string_view headline,
                        std::string_view subject, std::string_view reason,
                        std::string_view action) {
  view_.show_page(address, error_page_html({.product = product_,
                                            .headline = headline,
                                            .subject = subject,
                                            .reason = reason,
                                            .action = action}));
}

void ViewRecovery::load_failed(const std::string& address, const platform::LoadFailure& failure) {
  failed_address_ = address;
  show(address, "This page cannot be reached", address, plain_reason(failure), "Retry");
}

void ViewRecovery::web_process_ended(const std::string& address, platform::ProcessEnd why) {
  const std::string_view what = process_end_text(why);
  // spend() records the reload as well as allowing it, so it is called once per ended process.
  if (budget_.spend(now_())) {
    write_diagnostic("The page's web process ended unexpectedly (" + std::string(what) +
                     "); reloading " + address);
    view_.load(address);
    return;
  }
  write_diagnostic("The page's web process ended unexpectedly (" + std::string(what) +
                   ") again; not reloading it by itself");
  // Forgotten so that a returning network does not reload a page that keeps stopping; from here on
  // the user decides.
  failed_address_.clear();
  show(address, "This page keeps stopping", address,
       "Its web process ended again soon after the last reloads (" + std::string(what) +
           "). Reload it when you are ready.",
       "Reload");
}

void ViewRecovery::network_available() {
  // Reloads only while the program's own page still stands in for the address that failed. If the
  // user has moved on, or the page has loaded since, the view is left alone.
  if (failed_address_.empty() || !view_.shows_own_page() || view_.address() != failed_address_) {
    return;
  }
  view_.load(failed_address_);
}

void ViewRecovery::data_folder_unusable(const storage::FolderProblem& problem,
                                        const std::string& start_address) {
  const std::string folder = problem.folder.string();
  write_diagnostic("Website data cannot be kept in " + folder + ": " + problem.reason +
                   " Nothing the pages store is saved in this run.");
  show(start_address, "Website data cannot be kept", folder,
       problem.reason + " Sign-ins and what pages store are lost when the window closes.",
       "Continue");
}

void ViewRecovery::report_website_data(const storage::WebsiteDataCheck& check,
                                       const std::string& start_address) {
  // An unusable folder is reported alone; damaged stores and low space are then not looked at.
  if (check.unusable) {
    data_folder_unusable(*check.unusable, start_address);
    return;
  }
  std::vector<Notice> notices;
  if (!check.damaged.empty())
    notices.push_back(damaged_stores_notice(check.data_folder, check.damaged));
  if (check.low_space) notices.push_back(low_space_notice(*check.low_space));
  // Past this point there is at least one notice, which the front() calls below rely on.
  if (notices.empty()) return;
  std::string reason;
  for (const Notice& notice : notices) {
    write_diagnostic(notice.log_line);
    // Reasons are joined with a space, so "A." and "B." become "A. B.". There is one page for all
    // notices, and its headline and subject come from the first, so damaged stores go ahead of low
    // space.
    reason += (reason.empty() ? "" : " ") + notice.reason;
  }
  show(start_address, notices.front().headline, notices.front().subject, reason, "Continue");
}

}  // namespace quillmere::web
