  // No strip in a Linux build: the window's header bar, above the page, moves the window, and
  // the page keeps every click along its top edge.
