// Replaced by the page script proper.
