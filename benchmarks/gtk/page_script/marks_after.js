// Injected just after the page script: the time its evaluation ends, and a listener that runs
// right after the page script's "DOMContentLoaded" listener. It then forces style and layout,
// where the added rules are matched, and hands the marks to the benchmark.
window.pageScriptMarks.evaluated = performance.now();
window.addEventListener("DOMContentLoaded", () => {
  const marks = window.pageScriptMarks;
  marks.loadedEnd = performance.now();
  void document.body.offsetHeight;
  marks.laidOut = performance.now();
  marks.nodes = document.getElementsByTagName("*").length;
  window.webkit.messageHandlers.marks.postMessage(marks);
});
