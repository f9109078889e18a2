// Runs as a classic script at document start in every frame, in the page's own global
// scope: the tables and the four zoom functions below are globals of the page. It catches
// nothing on purpose; a failing step ends only the call or listener run it is part of.

const metaKeyShortcuts = {
  ArrowUp: () => window.scrollTo(0, 0),
  ArrowDown: () => window.scrollTo(0, document.body.scrollHeight),
  "[": () => window.history.back(),
  "]": () => window.history.forward(),
  r: () => window.location.reload(),
  "-": () => zoomOut(),
  "=": () => zoomIn(),
  "+": () => zoomIn(),
  "0": () => zoomCommon(() => "100%"),
};

// A Linux build compiles in ctrl_key_shortcuts_linux.js in place of this table.
const ctrlKeyShortcuts = {
  ArrowUp: () => window.scrollTo(0, 0),
  ArrowDown: () => window.scrollTo(0, document.body.scrollHeight),
  ArrowLeft: () => window.history.back(),
  ArrowRight: () => window.history.forward(),
  r: () => window.location.reload(),
  "-": () => zoomOut(),
  "=": () => zoomIn(),
  "+": () => zoomIn(),
  "0": () => zoomCommon(() => "100%"),
};

window.addEventListener("DOMContentLoaded", () => {
  // Links on this host that lead elsewhere go to the default browser.
  const outboundHost = "mastodon.social";

  const style = document.createElement("style");
  style.textContent = `
#page #footer-wrapper,
.drawing-board .toolbar .toolbar-action,
.c-swiper-container,
.download_entry,
.lang,
.copyright,
.wwads-cn,
.adsbygoogle,
#Bottom > div.content > div.inner,
#Rightbar .sep20:nth-of-type(5),
#Rightbar > div.box:nth-child(4),
#Main > div.box:nth-child(8) > div,
#Wrapper > div.sep20,
#Main > div.box:nth-child(8),
#masthead-ad,
#Rightbar > div:nth-child(6) > div.sidebar_compliance {
  display: none !important;
}

#page .main_header,
.cb-layout-basic--navbar {
  padding-top: 20px;
}

.panel.give_me .nav_view {
  top: 154px !important;
}

.columns .column #header {
  padding-top: 30px;
}

ytd-masthead>#container.style-scope.ytd-masthead {
  padding-top: 12px !important;
}

.wrap.h1body-exist.max-container > div.menu-tocs > div.menu-btn {
  top: 28px;
}

#Wrapper {
  background-color: #F8F8F8 !important;
  background-image:none !important;
}

#Top {
  border-bottom: none;
}

.container-with-note #home,
.container-with-note #switcher {
  top: 30px;
}

.geist-page nav.dashboard_nav__PRmJv {
  padding-top:10px;
}

.geist-page .submenu button {
  margin-top:24px;
}

#pack-top-dom:active {
  cursor: grabbing;
  cursor: -webkit-grabbing;
}

#pack-top-dom {
  position:fixed;
  background:transparent;
  top:0;
  width: 100%;
  height: 20px;
  cursor: grab;
  cursor: -webkit-grab;
  z-index: 90000;
}
`;
  document.head.appendChild(style);

  // Only the top frame's top edge is the window's: in a frame the strip would lie across the
  // middle of the page, taking its clicks. A Linux build compiles in top_strip_linux.js in place
  // of this block.
  if (window === window.top) {
    const strip = document.createElement("div");
    strip.id = "pack-top-dom";
    document.body.appendChild(strip);

    strip.addEventListener("mousedown", (event) => {
      // Only the primary button alone, and not the second press of a double click, which
      // belongs to the full-screen switch below.
      if (event.buttons === 1 && event.detail !== 2) {
        window.ipc.postMessage("drag_window");
      }
    });
    strip.addEventListener("touchstart", () => window.ipc.postMessage("drag_window"));
    strip.addEventListener("dblclick", () => window.ipc.postMessage("fullscreen"));
  }

  // On release, so that a held key does not repeat the action.
  document.addEventListener("keyup", (event) => {
    const agent = navigator.userAgent;
    if (/windows|linux/i.test(agent) && event.ctrlKey &&
        Object.hasOwn(ctrlKeyShortcuts, event.key)) {
      event.preventDefault();
      ctrlKeyShortcuts[event.key]();
    }
    if (/macintosh|mac os x/i.test(agent) && event.metaKey &&
        Object.hasOwn(metaKeyShortcuts, event.key)) {
      event.preventDefault();
      metaKeyShortcuts[event.key]();
    }
  });

  document.addEventListener("click", (event) => {
    let anchor = event.target;
    while (anchor && !(anchor instanceof HTMLAnchorElement)) {
      anchor = anchor.parentNode;
    }
    if (!anchor || !anchor.href) {
      return;
    }
    // There are no other windows to open: every link opens in this view.
    anchor.target = "_self";
    if (window.location.host === outboundHost && !anchor.href.includes(outboundHost)) {
      event.preventDefault();
      window.ipc.postMessage("open_browser:" + anchor.href);
    }
  });
});

setDefaultZoom();

// Applies the stored zoom and returns it, if it is one that the steps below could have stored:
// a whole percentage from 30 to 200. Anything else under "htmlZoom" counts as nothing stored,
// and the page keeps its own zoom.
function setDefaultZoom() {
  const stored = window.localStorage.getItem("htmlZoom");
  const percent = parseInt(stored, 10);
  if (stored !== `${percent}%` || percent < 30 || percent > 200) {
    return null;
  }
  document.documentElement.style.zoom = stored;
  return stored;
}

function zoomCommon(zoomRule) {
  // From the stored zoom (applied again, unchanged) or, with none that counts, from 100%.
  const zoom = zoomRule(setDefaultZoom() ?? "100%");
  document.documentElement.style.zoom = zoom;
  window.localStorage.setItem("htmlZoom", zoom);
}

function zoomIn() {
  zoomCommon((zoom) => Math.min(parseInt(zoom, 10) + 10, 200) + "%");
}

function zoomOut() {
  zoomCommon((zoom) => Math.max(parseInt(zoom, 10) - 10, 30) + "%");
}
