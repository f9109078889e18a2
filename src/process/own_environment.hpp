// Environment variables the program sets for itself, kept from the programs
// it starts: those get the environment the user gave it.
#pragma once

#include <string>
#include <vector>

namespace quillmere::process {

// Sets `name` to `value` in this process unless it is set already. For
// start-up, before other threads run: setenv is not thread-safe.
void set_own_variable(const char* name, const char* value);

// Unsets `name` if set_own_variable set it; a variable the user set stays.
// The same caveat: setenv and unsetenv race with getenv on other threads.
void unset_own_variable(const char* name);

// This process's environment as NAME=VALUE entries, without the variables
// set through set_own_variable (each was unset before).
std::vector<std::string> environment_for_children();

}  // namespace quillmere::process
