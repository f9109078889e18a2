#include "shell/about_facts.hpp"

namespace quillmere::shell {

std::string about_summary(const AboutFacts& facts) {
  return "A window of its own for " + facts.address;
}

}  // namespace quillmere::shell
