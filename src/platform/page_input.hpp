// What a view does with the user's own input beyond what the page's script
// sees of it. Main thread only.
//
// A view keeps these promises (web_view.hpp):
// - a click on the inactive window reaches the page;
// - the menu's Copy, Cut, Paste, Undo, Redo and Select All act on the page's
//   focused field;
// - text fields are checked for spelling in the user's languages, as the
//   system knows them.
#pragma once
