// Injected just before the page script: the time its evaluation starts, and a listener that
// runs just before the page script's own "DOMContentLoaded" listener.
window.pageScriptMarks = {start: performance.now()};
window.addEventListener("DOMContentLoaded", () => {
  window.pageScriptMarks.loadedStart = performance.now();
});
