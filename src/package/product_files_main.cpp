// Build step: quillmere_product_files DOCUMENT BASE_DIR OUT_DIR DATE MAINTAINER
// writes, from the configuration document, the tree the Linux package
// installs (OUT_DIR/share: desktop entry, metainfo, hicolor icons, manual
// page, changelog and copyright), the facts the package is made with
// (OUT_DIR/facts/*, one value per file, byte for byte) and a depfile
// (OUT_DIR/product.d).
// Relative paths in the document, the version file's included, are taken
// from BASE_DIR.
#include <filesystem>
#include <iostream>
#include <string>

#include "package/build_step.hpp"
#include "package/debian_files.hpp"
#include "package/desktop_entry.hpp"
#include "package/icon_theme.hpp"
#include "package/manual_page.hpp"
#include "package/metainfo.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quillmere;
using package::checked;
using package::read_or_fail;
using package::write_file;

void write_product(const fs::path& document_path, const fs::path& base, const fs::path& out,
                   std::string_view date, std::string_view maintainer) {
  auto [config, inputs] = package::read_document(document_path, base);
  const package::ProductFacts facts = checked(package::product_facts(config));

  // Nothing of an earlier build (another identifier, a dropped icon) stays.
  const fs::path share = out / "share";
  fs::remove_all(share);

  const std::string entry = package::desktop_entry(facts);
  const fs::path entry_path = share / "applications" / (facts.identifier + ".desktop");
  // Where a document's entry file that has drifted learns what to hold.
  const fs::path expected = out / (facts.identifier + ".desktop");
  fs::remove(expected);
  if (facts.desktop_entry_file) {
    // The document names the entry's file: it must be the generated text.
    const fs::path named = base / *facts.desktop_entry_file;
    inputs.push_back(named);
    if (!fs::exists(named) || read_or_fail(named) != entry) {
      write_file(expected, entry);
      throw package::StepFailure{named.string() +
                                 " is not the desktop entry the document gives; copy " +
                                 expected.string() + " there, or drop the \"deb\" files pair"};
    }
  }
  write_file(entry_path, entry);
  write_file(share / "metainfo" / (facts.identifier + ".metainfo.xml"),
             package::metainfo(facts, date));

  for (const std::string& icon : facts.icons) {
    if (package::is_other_platforms_icon(icon)) continue;
    const fs::path source = base / icon;
    const std::string contents = read_or_fail(source);
    inputs.push_back(source);
    const package::ThemeIcon placed = checked(package::theme_icon(icon, contents));
    write_file(share / "icons" / "hicolor" / placed.directory / "apps" /
                   (facts.identifier + "." + placed.extension),
               contents);
  }

  write_file(share / "man" / "man1" / (facts.program + ".1"), package::manual_page(facts, date));
  const fs::path doc = share / "doc" / facts.program;
  write_file(doc / "changelog", checked(package::debian_changelog(facts, maintainer, date)));
  write_file(doc / "copyright", package::debian_copyright(facts));

  const fs::path facts_dir = out / "facts";
  write_file(facts_dir / "name", facts.name);
  write_file(facts_dir / "identifier", facts.identifier);
  write_file(facts_dir / "program", facts.program);
  write_file(facts_dir / "version", facts.version);
  write_file(facts_dir / "debian_version", package::debian_version(facts.version));
  write_file(facts_dir / "summary", facts.summary);
  write_file(facts_dir / "description", package::debian_description(facts));

  package::write_depfile(out / "product.d", out / "product.stamp", inputs);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: quillmere_product_files DOCUMENT BASE_DIR OUT_DIR DATE MAINTAINER\n";
    return 2;
  }
  return package::run_build_step(
      argv[1], [&] { write_product(argv[1], argv[2], argv[3], argv[4], argv[5]); });
}
