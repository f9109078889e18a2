#include "process/own_environment.hpp"

#include <stdlib.h>

#include <set>
#include <string_view>

extern char** environ;

namespace quillmere::process {
namespace {

// Only ever set where the user had not: for a child, these are unset.
std::set<std::string, std::less<>>& own_names() {
  static std::set<std::string, std::less<>> names;
  return names;
}

}  // namespace

void set_own_variable(const char* name, const char* value) {
  if (getenv(name)) return;
  setenv(name, value, 0);
  own_names().insert(name);
}

void unset_own_variable(const char* name) {
  if (own_names().erase(name) != 0) unsetenv(name);
}

std::vector<std::string> environment_for_children() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    if (!own_names().contains(text.substr(0, text.find('=')))) entries.emplace_back(text);
  }
  return entries;
}

}  // namespace quillmere::process
