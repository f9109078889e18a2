// The Control table of a Linux build, where Control is the command key. Control with an arrow,
// Home or End belongs to the focused text field, where Linux moves the caret by words,
// paragraphs or to the field's ends with them: they reach the page's ends only outside a field,
// and none goes through the history, which the program keeps on Alt+Left and Alt+Right.
const ctrlKeyShortcuts = (() => {
  // Inputs that take no typed text.
  const untypedInputs = new Set(["button", "checkbox", "color", "file", "hidden", "image",
                                 "radio", "range", "reset", "submit"]);
  const typingInFocus = () => {
    let focused = document.activeElement;
    // Into open shadow trees, where web components keep their own fields.
    while (focused?.shadowRoot?.activeElement) {
      focused = focused.shadowRoot.activeElement;
    }
    return Boolean(focused) && (focused.isContentEditable || focused.localName === "textarea" ||
        (focused.localName === "input" && !untypedInputs.has(focused.type)));
  };
  const outsideFields = (action) => () => {
    if (!typingInFocus()) {
      action();
    }
  };
  const toTop = outsideFields(() => window.scrollTo(0, 0));
  const toBottom = outsideFields(() => window.scrollTo(0, document.body.scrollHeight));
  return {
    ArrowUp: toTop,
    ArrowDown: toBottom,
    Home: toTop,
    End: toBottom,
    r: () => window.location.reload(),
    "-": () => zoomOut(),
    "=": () => zoomIn(),
    "+": () => zoomIn(),
    "0": () => zoomCommon(() => "100%"),
  };
})();
