// Build step: quillmere_product_files DOCUMENT BASE_DIR OUT_DIR DATE MAINTAINER
// writes, from the configuration document, the tree the product installs
// (OUT_DIR/share: desktop entry, metainfo, hicolor icons, manual page,
// changelog and copyright), the facts the build and the package read (OUT_DIR/facts/*,
// one value per file, byte for byte) and a depfile (OUT_DIR/product.d).
// Relative paths in the document, the version file's included, are taken
// from BASE_DIR.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "config/parse_config.hpp"
#include "package/debian_files.hpp"
#include "package/desktop_entry.hpp"
#include "package/icon_theme.hpp"
#include "package/manual_page.hpp"
#include "package/metainfo.hpp"
#include "text/read_file.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quillmere;

struct Failure {
  std::string message;
};

std::string read_or_fail(const fs::path& path) {
  auto text = text::read_file(path);
  if (!text) throw Failure{path.string() + ": cannot read"};
  return std::move(*text);
}

void write_file(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!(out.write(text.data(), static_cast<std::streamsize>(text.size())) && out.flush())) {
    throw Failure{path.string() + ": cannot write"};
  }
}

// Ninja's depfile syntax: spaces in paths are escaped.
std::string depfile_path(const fs::path& path) {
  std::string out;
  for (char c : path.string()) {
    if (c == ' ' || c == '#') out += '\\';
    out += c;
  }
  return out;
}

template <typename T>
T checked(std::expected<T, package::PackageError> result) {
  if (!result) throw Failure{result.error().message};
  return std::move(*result);
}

void write_product(const fs::path& document_path, const fs::path& base, const fs::path& out,
                   std::string_view date, std::string_view maintainer) {
  const std::string document = read_or_fail(document_path);
  std::vector<fs::path> inputs{document_path};
  const auto config = config::parse_config(document, [&](std::string_view text) {
    if (auto file = config::version_file(text, base)) inputs.push_back(std::move(*file));
    return config::check_version_value(text, base);
  });
  if (!config) throw Failure{"failed to parse windows config: " + config.error().debug_text()};
  const package::ProductFacts facts = checked(package::product_facts(*config));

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
      throw Failure{named.string() + " is not the desktop entry the document gives; copy " +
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

  std::string depfile = depfile_path(out / "product.stamp") + ":";
  for (const fs::path& input : inputs) depfile += " " + depfile_path(fs::absolute(input));
  write_file(out / "product.d", depfile + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: quillmere_product_files DOCUMENT BASE_DIR OUT_DIR DATE MAINTAINER\n";
    return 2;
  }
  try {
    write_product(argv[1], argv[2], argv[3], argv[4], argv[5]);
  } catch (const Failure& failure) {
    std::cerr << argv[1] << ": " << failure.message << '\n';
    return 1;
  } catch (const fs::filesystem_error& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
