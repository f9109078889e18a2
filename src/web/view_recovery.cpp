/*
 * Answers failed loads, ended web processes and trouble with website data, mostly by showing one
 * error page through show. load_failed records the address and whether a form was being sent;
 * network_available and retry_requested read that record to choose between loading again, asking
 * first and doing nothing. web_process_ended reloads by itself while its budget lasts, and only
 * then shows a page and drops the record. report_website_data stands apart from that state and
 * gathers the start-up findings into a single page.
 */
#include "web/view_recovery.hpp"

#include <string>
#include <utility>
#include <vector>

#include "log/log.hpp"
#include "text/translation.hpp"
#include "url/display_host.hpp"
#include "web/error_page.hpp"
#include "web/website_data_notices.hpp"

namespace quillmere::web {

namespace {

// In English, as standard error says it; translated where the page says it.
const char* process_end_text(platform::ProcessEnd why) {
  // There is no default case, so a compiler can warn when a new kind is added. Crashed leaves the
  // switch for the general wording below it.
  switch (why) {
    case platform::ProcessEnd::ExceededMemoryLimit:
      return N_("it used more memory than it is allowed");
    case platform::ProcessEnd::Crashed:
      break;
  }
  return N_("it crashed");
}

}  // namespace

// Only the Other kind shows the engine's message; the named kinds have sentences of their own.
std::string plain_reason(const platform::LoadFailure& failure) {
  switch (failure.kind) {
    case platform::LoadFailureKind::ConnectionRefused:
      return _("Nothing answers at this address: the server refused the connection.");
    case platform::LoadFailureKind::HostNotFound:
      return _("The server's name could not be found. Check the network connection.");
    case platform::LoadFailureKind::TimedOut:
      return _("The server took too long to answer.");
    case platform::LoadFailureKind::NoNetwork:
      return _("The server cannot be reached from this computer's network.");
    case platform::LoadFailureKind::Other:
      break;
  }
  // TRANSLATORS: %s is the engine's own description of the failure.
  return text::filled(_("The page could not be loaded (%s)."), {failure.message});
}

platform::PageQuestion resend_form_question(std::string_view host) {
  return {.heading = _("Send the form again?"),
          // TRANSLATORS: %s is the site's host, as "wiki.example.org".
          .text = text::filled(_("What you sent to %s did not arrive. Sending it again repeats "
                                 "what the form does, such as posting a message or making a "
                                 "purchase."),
                               {host}),
          .accept = _("_Send Again"),
          .refuse = _("_Cancel"),
          .check = {}};
}

ViewRecovery::ViewRecovery(RecoverableView& view, std::string product, Now now)
    : view_(view), product_(std::move(product)), now_(std::move(now)) {}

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
  // Each failure replaces the one before. A later successful load does not clear the record, which
  // is why network_available also checks what the view shows.
  failed_address_ = address;
  failed_form_ = failure.form_submission;
  const std::string kept =
      failed_form_
          ? std::string(" ") + _("What you typed into the form is kept: Retry sends it again.")
          : "";
  show(address, _("This page cannot be reached"), address, plain_reason(failure) + kept,
       _("Retry"));
}

void ViewRecovery::web_process_ended(const std::string& address, platform::ProcessEnd why) {
  const char* const what = process_end_text(why);
  // One call both asks for a reload and charges it to the budget, so it is made once for each
  // ended process.
  if (budget_.spend(now_())) {
    log::note("The page's web process ended unexpectedly (" + std::string(what) + "); reloading " +
              address);
    view_.load(address);
    return;
  }
  log::note("The page's web process ended unexpectedly (" + std::string(what) +
            ") again; not reloading it by itself");
  // Without this, a page that once failed to load and now keeps stopping would still match in
  // network_available, and a returning network would reload it unasked. retry_requested then no
  // longer matches either, so the button loads the address plainly even if failed_form_ is still
  // set.
  failed_address_.clear();
  show(address, _("This page keeps stopping"), address,
       // TRANSLATORS: %s says why the process ended, e.g. "it crashed".
       text::filled(_("Its web process ended again soon after the last reloads (%s). Reload it "
                      "when you are ready."),
                    {_(what)}),
       _("Reload"));
}

void ViewRecovery::network_available() {
  // The record alone is not enough: the user may have gone elsewhere since. Only the error page
  // still standing at the failed address is replaced, so a page being read is not reloaded.
  if (failed_address_.empty() || failed_form_ || !view_.shows_own_page() ||
      view_.address() != failed_address_) {
    return;
  }
  view_.load(failed_address_);
}

void ViewRecovery::retry_requested(const std::string& address) {
  // The form flag counts only for the address it was recorded with; a retry of another address is
  // an ordinary load.
  if (!failed_form_ || address != failed_address_) {
    view_.load(address);
    return;
  }
  // An address without a host to display is named in full, so the question still says where the
  // form goes.
  const std::string host = url::display_host(address).value_or(address);
  view_.ask(resend_form_question(host), [this](platform::PageAnswer answer) {
    // Refusing leaves the record as it was, so another Retry asks again.
    if (!answer.accepted) return;
    if (!view_.resend_failed_form()) {
      log::note("The form could not be sent again: the page that sent it is gone.");
    }
  });
}

void ViewRecovery::data_folder_unusable(const storage::FolderProblem& problem,
                                        const std::string& start_address) {
  const std::string folder = problem.folder.string();
  // The log gets the reason in English and the page gets it translated.
  log::note("Website data cannot be kept in " + folder + ": " + problem.reason.english() +
            " Nothing the pages store is saved in this run.");
  show(start_address, _("Website data cannot be kept"), folder,
       problem.reason.translated() + " " +
           _("Sign-ins and what pages store are lost when the window closes."),
       _("Continue"));
}

void ViewRecovery::report_website_data(const storage::WebsiteDataCheck& check,
                                       const std::string& start_address) {
  // If the folder cannot be used, this is the only thing reported: damage and low space are passed
  // over.
  if (check.unusable) {
    data_folder_unusable(*check.unusable, start_address);
    return;
  }
  // Nothing was found because nothing could be looked at: said where it is
  // read, not on a page that could only say the same.
  if (!check.stores_inspected) {
    // There is no return here, since low space can be found even when the stores cannot be
    // inspected.
    log::note("Website data in " + check.data_folder.string() +
              " was not checked for damage: this web engine's stores cannot be inspected.");
  }
  std::vector<WebsiteDataNotice> notices;
  // Damage is added before low space because the first notice gives the page its headline and
  // subject.
  if (!check.damaged.empty())
    notices.push_back(damaged_stores_notice(check.data_folder, check.damaged));
  if (check.low_space) notices.push_back(low_space_notice(*check.low_space));
  // With nothing to tell, the view is left alone.
  if (notices.empty()) return;
  std::string reason;
  for (const WebsiteDataNotice& notice : notices) {
    log::note(notice.log_line);
    reason += (reason.empty() ? "" : " ") + notice.reason;
  }
  // With both findings, the page is headed by the damage, and low space appears only as further
  // sentences in the reason. The log has a line for each.
  show(start_address, notices.front().headline, notices.front().subject, reason, _("Continue"));
}

}  // namespace quillmere::web
