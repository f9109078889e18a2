// Build step: quillmere_start_address DOCUMENT ADDRESS OUTPUT writes the
// document with the first window's start address set to ADDRESS, or fails
// the build with the error start-up would report for it.
#include <fstream>
#include <iostream>

#include "package/start_address.hpp"
#include "text/read_file.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quillmere_start_address DOCUMENT ADDRESS OUTPUT\n";
    return 2;
  }
  const auto document = quillmere::text::read_file(argv[1]);
  if (!document) {
    std::cerr << argv[1] << ": cannot read the configuration document\n";
    return 1;
  }
  const auto edited = quillmere::package::with_start_address(*document, argv[2]);
  if (!edited) {
    std::cerr << "start address \"" << argv[2] << "\": " << edited.error().message << '\n';
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  if (!(out << *edited && out.flush())) {
    std::cerr << argv[3] << ": cannot write the configuration document\n";
    return 1;
  }
  return 0;
}
