// What the About item tells of the program.
#pragma once

#include <string>

namespace quillmere::shell {

struct AboutFacts {
  std::string product_name;
  std::string version;
  // The program's licence, as its copyright notice and terms.
  std::string licence_text;
  // The web application's address, which the program opens.
  std::string address;
};

// The line under the name: what the program is a window for.
std::string about_summary(const AboutFacts& facts);

}  // namespace quillmere::shell
