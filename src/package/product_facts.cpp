/*
 * Turns the parsed configuration document into checked facts. program_facts looks at the name,
 * version, identifier and start address in that order and returns the first error it meets;
 * product_facts runs it first, moves its strings over, then adds what the package needs besides.
 * The string helpers report no errors themselves: program_name gives an empty string for a name it
 * cannot use, and program_facts turns that into a failure.
 */
#include "package/product_facts.hpp"

#include <cctype>

#include "config/parse_config.hpp"
#include "package/categories.hpp"
#include "url/url.hpp"
#include "web/web_view_error.hpp"

namespace quillmere::package {
namespace {

// Where a Debian package installs the desktop entries the desktop finds.
constexpr std::string_view APPLICATIONS_DIR = "/usr/share/applications/";

// Without one the desktop files the entry under "Utility".
constexpr std::string_view DEFAULT_CATEGORY = "Utility";

// "2020-2026, The Example developers" names "The Example developers".
std::string holders_without_years(std::string_view holders) {
  // The cast matters: std::isdigit is undefined for a negative char, which a UTF-8 byte can be.
  while (!holders.empty() && (std::isdigit(static_cast<unsigned char>(holders.front())) ||
                              std::string_view(" ,-").contains(holders.front()))) {
    holders.remove_prefix(1);
  }
  return std::string(holders);
}

}  // namespace

std::string copyright_holders(std::string_view notice) {
  for (std::string_view mark : {"Copyright", "(C)", "(c)", "\u00a9"}) {
    while (notice.starts_with(' ')) notice.remove_prefix(1);
    if (notice.starts_with(mark)) notice.remove_prefix(mark.size());
  }
  while (notice.starts_with(' ') || notice.starts_with(':')) notice.remove_prefix(1);
  return std::string(notice);
}

std::string program_name(std::string_view product_name) {
  std::string name;
  // Set when characters were dropped since the last kept one. The "-" is written only once another
  // kept character follows, so "Paper  Lane!" gives "paper-lane", with one hyphen inside and none
  // at the end.
  bool gap = false;
  for (char c : product_name) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool kept = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') ||
                      lower == '+' || lower == '.';
    if (!kept) {
      // Stays false while the name is empty, so dropped characters at the front leave no hyphen.
      gap = !name.empty();
      continue;
    }
    if (gap) name += '-';
    gap = false;
    name += lower;
  }
  // Debian package names start with an alphanumeric and have two characters.
  while (!name.empty() && !std::isalnum(static_cast<unsigned char>(name.front()))) {
    // Kept "+" and "." can still stand in front: ".Net" becomes ".net" and then "net".
    name.erase(0, 1);
  }
  return name.size() >= 2 ? name : std::string();
}

std::string debian_version(std::string_view semver) {
  std::string version(semver);
  // The pre-release part starts at the first "-" before any "+".
  const std::size_t dash = version.find('-');
  // Without a "+" find gives npos, the largest value, so any "-" counts. 1.0.0-rc.1 becomes
  // 1.0.0~rc.1, while 1.0.0+build-5 stays, its "-" being build metadata.
  if (dash != std::string::npos && dash < version.find('+')) version[dash] = '~';
  return version;
}

std::expected<ProgramFacts, PackageError> program_facts(const config::AppConfig& config) {
  ProgramFacts facts;
  if (!config.package.product_name || config.package.product_name->empty()) {
    return fail("the document gives no `package > productName`");
  }
  facts.name = *config.package.product_name;
  facts.program = program_name(facts.name);
  if (facts.program.empty()) {
    return fail("`package > productName` \"" + facts.name +
                "\" leaves no Debian package name (two or more of a-z, 0-9, + and .)");
  }
  if (!config.package.version) return fail("the document gives no `package > version`");
  facts.version = *config.package.version;

  const std::string& identifier = config.app.bundle.identifier;
  // Checked before anything is built on it: product_facts makes the desktop entry's expected path
  // from this identifier.
  if (!is_application_id(identifier)) {
    return fail("the bundle identifier \"" + identifier +
                "\" is no application id (reverse-DNS, e.g. org.example.Notes)");
  }
  facts.identifier = identifier;

  // The web view parses the display text again; a text it rejects would
  // stop the program with this error.
  const std::string address = config::main_window_entry(config).url.display_text();
  const auto parsed = url::parse(address);
  if (!parsed) {
    return fail("the start address \"" + address +
                "\" does not load: Error: " + web::WebViewError{parsed.error().kind}.debug_text());
  }
  // The parser's serialization is kept, not the document's own spelling.
  facts.start_address = parsed->href();
  return facts;
}

std::expected<ProductFacts, PackageError> product_facts(const config::AppConfig& config) {
  auto program = program_facts(config);
  // The error passes on unchanged, so both build steps report the same text for the same fault in
  // the document.
  if (!program) return std::unexpected(std::move(program.error()));
  ProductFacts facts;
  facts.name = std::move(program->name);
  facts.version = std::move(program->version);
  facts.identifier = std::move(program->identifier);
  facts.program = std::move(program->program);
  facts.start_address = std::move(program->start_address);
  const config::BundleSettings& bundle = config.app.bundle;

  // A missing summary and an empty one both end in the failure below.
  facts.summary = bundle.short_description.value_or("");
  if (facts.summary.empty()) {
    return fail(
        "the bundle's shortDescription is empty; the desktop entry and the metainfo need it");
  }
  facts.description = bundle.long_description.value_or("");
  facts.copyright = bundle.copyright.value_or("");
  // The publisher is held as a JSON value, so one of another kind than string counts as not given,
  // like an empty one.
  const bool has_publisher =
      bundle.publisher.kind == config::json::Kind::String && !bundle.publisher.string.empty();
  facts.developer = has_publisher ? bundle.publisher.string
                                  : holders_without_years(copyright_holders(facts.copyright));

  // The default stands in only for a missing category; one that is given, even if empty, has to
  // pass the lookup.
  const std::string category = bundle.category.value_or(std::string(DEFAULT_CATEGORY));
  auto categories = freedesktop_categories(category);
  if (!categories) {
    return fail("the bundle category \"" + category + "\" is none of " + known_categories());
  }
  facts.categories = std::move(*categories);
  facts.icons = bundle.icon;

  for (const auto& [destination, source] : bundle.deb.files) {
    // The destination must match the whole path: for org.example.Notes that is
    // /usr/share/applications/org.example.Notes.desktop. Without pairs the loop does nothing and
    // desktop_entry_file stays unset.
    if (destination != std::string(APPLICATIONS_DIR) + facts.identifier + ".desktop") {
      return fail("the \"deb\" files pair \"" + destination +
                  "\" is not the desktop entry, which is named after the identifier: " +
                  std::string(APPLICATIONS_DIR) + facts.identifier + ".desktop");
    }
    facts.desktop_entry_file = source;
  }

  // Debian and AppStream want more than the summary said again.
  if (facts.description.empty()) {
    facts.description = facts.name + " shows " + facts.start_address +
                        " in a window of its own, as a desktop application.";
  }
  return facts;
}

}  // namespace quillmere::package
