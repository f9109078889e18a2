// Build step: reads a configuration document the way start-up does, so a
// document that would stop the program fails the build with the same report.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "config/window_settings.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quillmere_config_check <configuration document>\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::ostringstream document;
  if (!(file && document << file.rdbuf())) {
    std::cerr << argv[1] << ": cannot read the configuration document\n";
    return 1;
  }
  const auto settings = quillmere::config::load_window_settings(document.str());
  if (!settings) {
    std::cerr << quillmere::config::parse_failure_report(settings.error()) << '\n';
    return 1;
  }
  return 0;
}
