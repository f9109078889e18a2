// Retry of a load that failed, and a form submission sent again. A POST
// whose load failed leaves no body behind in the engine: its form is
// submitted once more, from the page that sent it, with what that page
// holds then. Main thread only.
#pragma once

#include <string>

#include "platform/web_view.hpp"

namespace quillmere::platform {

// Told when the user reloads the page the view shows in place of a failed
// load (its Retry button, a reload key): the observer decides what a retry
// does, and the view does nothing by itself.
class RetryObserver {
 public:
  virtual void retry_requested(const std::string& address) = 0;

 protected:
  ~RetryObserver() = default;
};

// Borrowed; must outlive the view, or be replaced first. Null gives the
// retry back to the view, which loads the address again.
void set_retry_observer(WebView& view, RetryObserver* observer);

// After a load_failed whose failure was a form submission: goes back to the
// page that sent the form and submits that form again, through the same
// button. False, and nothing done, when that page is not there to go back
// to.
bool resend_failed_form(WebView& view);

}  // namespace quillmere::platform
