// What the product says about itself, all taken from the configuration
// document: the names, version and identifier the program compiles in, and
// the descriptions, category, icons and start address the desktop entry, the
// metainfo and the .deb carry besides.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "config/app_config.hpp"
#include "package/package_error.hpp"
#include "text/application_id.hpp"

namespace quillmere::package {

// What the program itself is built with, on every platform.
struct ProgramFacts {
  std::string name;           // "productName"
  std::string version;        // canonical Semantic Versioning text
  std::string identifier;     // the application id
  std::string program;        // the executable's name
  std::string start_address;  // the URL serialization
};

struct ProductFacts {
  std::string name;         // "productName"
  std::string version;      // canonical Semantic Versioning text
  std::string identifier;   // the application id, the desktop entry's and icons' name
  std::string program;      // the executable's and the Debian package's name
  std::string summary;      // "shortDescription"
  std::string description;  // "longDescription", or a sentence on the start address
  std::string copyright;
  // The bundle's "publisher", or whom "copyright" names; empty when neither says.
  std::string developer;
  std::vector<std::string> categories;  // freedesktop categories
  std::vector<std::string> icons;       // as the document lists them
  // The "deb" files pair's source when the document names the desktop
  // entry's file, relative to the document.
  std::optional<std::string> desktop_entry_file;
  std::string start_address;  // the URL serialization
};

// Fails on a document no program can be built from: no product name or
// version, a product name that leaves no program name, an identifier that is
// no application id, or a start address that is not absolute (with the
// start-up error's text).
std::expected<ProgramFacts, PackageError> program_facts(const config::AppConfig& config);

// Fails on anything a package cannot be made from: what program_facts fails
// on, an empty summary, an unknown category, or a "deb" files pair other than
// the desktop entry's.
std::expected<ProductFacts, PackageError> product_facts(const config::AppConfig& config);

using text::is_application_id;

// The product name lower-cased, runs of other characters than [a-z0-9+.]
// turned into one "-": a Debian package name, or empty when nothing is left.
std::string program_name(std::string_view product_name);

// Whom a copyright notice names: the notice without the word "Copyright" or
// its sign, the years kept; empty when it names no one.
std::string copyright_holders(std::string_view notice);

// A Semantic Versioning text as a Debian upstream version: the pre-release
// part after "~", so that 1.0.0-rc.1 sorts before 1.0.0 as it does in SemVer.
std::string debian_version(std::string_view semver);

}  // namespace quillmere::package
