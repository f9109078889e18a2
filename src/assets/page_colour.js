// Evaluated by the program in a script world of its own, out of the page's reach: the colour of
// the page where it meets the window's title bar, the top edge of the viewport, as CSS gives it
// ("rgb(…)" or "rgba(…)"), or "" where that is the engine's own canvas in a dark colour scheme.
(() => {
  const opaqueBackground = (element) => {
    for (let node = element; node; node = node.parentElement) {
      const colour = getComputedStyle(node).backgroundColor;
      if (colour && !/^rgba\([^)]*,\s*0\)$/.test(colour) && colour !== "transparent") {
        return colour;
      }
    }
    return null;
  };
  const root = document.documentElement;
  if (!root) {
    return "";
  }
  const top = document.elementFromPoint(window.innerWidth / 2, 0);
  const found = opaqueBackground(top) ?? opaqueBackground(document.body);
  if (found) {
    return found;
  }
  // Nothing painted: the canvas shows, white unless the page takes a dark colour scheme.
  const scheme = getComputedStyle(root).colorScheme;
  const dark = /dark/.test(scheme) &&
      (!/light/.test(scheme) || window.matchMedia("(prefers-color-scheme: dark)").matches);
  return dark ? "" : "rgb(255, 255, 255)";
})();
