// What a view does when a page's file input asks for files. Main thread
// only.
//
// A view keeps this promise (web_view.hpp): the input opens the system's
// file chooser, modal to the window, with no type filter (the input's
// accepted types do not restrict the choice); the files chosen, or none for
// a cancelled chooser, go to the page.
#pragma once
