// Running the headless backend's main loop in a test, so that openers are reaped
// and report back.
#pragma once

namespace quillmere::web::testing {

// Whether this process has a child not yet reaped (a zombie counts).
bool has_children();

// Runs the main queue, reaping every child the launcher started; false if
// a child is still left over.
bool reap_all_children();

}  // namespace quillmere::web::testing
