// Helpers of the test pages. Reports go to the test server in the order they are made and
// arrive before any navigation that follows them.
function report(text) {
  const request = new XMLHttpRequest();
  request.open("POST", "/report", false);
  request.send(String(text));
}

// The zoom as the page script left it: the root's inline zoom and the stored entry.
function zoomState() {
  return `zoom=${document.documentElement.style.zoom} stored=${localStorage.getItem("htmlZoom")}`;
}

// How wide a 100 px box is drawn, found by hit testing: what the user sees, whatever the
// engine's geometry APIs say about zoomed boxes.
function renderedWidth(box, y) {
  let inside = 0;
  let outside = 1000;
  while (outside - inside > 1) {
    const middle = Math.floor((inside + outside) / 2);
    if (document.elementFromPoint(middle, y) === box) {
      inside = middle;
    } else {
      outside = middle;
    }
  }
  return inside + 1;
}
