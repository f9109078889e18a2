// Sends one line of text back to the test server, in order.
let reports = Promise.resolve();
function report(text) {
  reports = reports.then(() => fetch("/report", {method: "POST", body: String(text)}));
  return reports;
}
