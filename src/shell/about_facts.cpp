#include "shell/about_facts.hpp"

#include "text/translation.hpp"

namespace quillmere::shell {

std::string about_summary(const AboutFacts& facts) {
  // TRANSLATORS: %s is the web application's address.
  return text::filled(_("A window of its own for %s"), {facts.address});
}

}  // namespace quillmere::shell
