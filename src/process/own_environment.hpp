// Environment variables the program sets for itself, kept from the programs
// it starts: those get the environment the user gave it.
#pragma once

#include <string>
#include <vector>

namespace quillmere::process {

// Sets `name` to `value` in this process unless it is set already.
void set_own_variable(const char* name, const char* value);

// This process's environment as NAME=VALUE entries, with every variable set
// through set_own_variable as it was before.
std::vector<std::string> environment_for_children();

}  // namespace quillmere::process
