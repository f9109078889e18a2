// Build step: quillmere_program_facts DOCUMENT BASE_DIR OUT_DIR DEPFILE
// writes the facts the program compiles in, read from the configuration
// document (OUT_DIR/name, identifier, program and version, one value per
// file, byte for byte), and a depfile naming what it read. Relative paths in
// the document, the version file's, are taken from BASE_DIR.
#include <filesystem>
#include <iostream>

#include "package/build_step.hpp"
#include "package/product_facts.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quillmere;

void write_program_facts(const fs::path& document_path, const fs::path& base, const fs::path& out,
                         const fs::path& depfile) {
  const auto [config, inputs] = package::read_document(document_path, base);
  const package::ProgramFacts facts = package::checked(package::program_facts(config));
  package::write_file(out / "name", facts.name);
  package::write_file(out / "identifier", facts.identifier);
  package::write_file(out / "program", facts.program);
  package::write_file(out / "version", facts.version);
  // The first output of the step that runs this, as the depfile must name it.
  package::write_depfile(depfile, out / "name", inputs);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: quillmere_program_facts DOCUMENT BASE_DIR OUT_DIR DEPFILE\n";
    return 2;
  }
  return package::run_build_step(argv[1],
                                 [&] { write_program_facts(argv[1], argv[2], argv[3], argv[4]); });
}
