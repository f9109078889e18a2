// In a script world of the program's own, in the top frame: the last form
// the page sent with POST, so that a submission whose load failed can be
// sent again from the same form, with what it holds then. Pages see none of
// it.
"use strict";

addEventListener("submit", (event) => {
  const form = event.target;
  const submitter = event.submitter;
  const own = (name) => submitter && submitter.hasAttribute(name);
  const method = own("formmethod") ? submitter.formMethod : form.method;
  if (method !== "post") return;
  const action = own("formaction") ? submitter.formAction : form.action;
  const formIndex = Array.prototype.indexOf.call(document.forms, form);
  const submitterIndex = submitter ? Array.prototype.indexOf.call(form.elements, submitter) : -1;
  window.webkit.messageHandlers.formSubmitted.postMessage(
      formIndex + " " + submitterIndex + " " + action);
}, true);

// Sends the form again, through its submit button if it had one, as the
// user's press did: the page's own submit handlers run again.
function resendForm(formIndex, submitterIndex) {
  const form = document.forms[formIndex];
  if (!form) return false;
  const submitter = submitterIndex >= 0 ? form.elements[submitterIndex] : null;
  form.requestSubmit(submitter || null);
  return true;
}
