// Build step: quillmere_config_check DOCUMENT BASE_DIR reads a configuration
// document the way start-up does, so a document that would stop the program
// fails the build with the same report. A version file the document names is
// read here, relative names from BASE_DIR; the program takes the value the
// build compiled in.
#include <iostream>

#include "config/window_settings.hpp"
#include "text/read_file.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quillmere_config_check DOCUMENT BASE_DIR\n";
    return 2;
  }
  const auto document = quillmere::text::read_file(argv[1]);
  if (!document) {
    std::cerr << argv[1] << ": cannot read the configuration document\n";
    return 1;
  }
  const auto settings = quillmere::config::load_window_settings(
      *document, quillmere::config::document_version_rule(argv[2]));
  if (!settings) {
    std::cerr << quillmere::config::parse_failure_report(settings.error()) << '\n';
    return 1;
  }
  return 0;
}
