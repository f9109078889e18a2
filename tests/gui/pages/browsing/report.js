// Tells the test server what the user selected, and where, each time it changes, and when the
// page loses the keyboard focus to the window's own widgets, and the keys it gets.
const where = window === window.top ? "page" : "frame";
const report = (text) => fetch("/report?" + encodeURIComponent(text));
document.addEventListener("selectionchange", () => report(where + ": " + getSelection().toString()));
document.addEventListener("keydown", (event) => report(where + " key " + event.key));
if (where === "page") {
  window.addEventListener("load", () => report("loaded"));
  window.addEventListener("blur", () => report("blur"));
  window.addEventListener("focus", () => report("focus"));
}
