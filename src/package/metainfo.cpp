#include "package/metainfo.hpp"

#include <vector>

#include "package/program_license.hpp"
#include "text/markup.hpp"
#include "text/paragraphs.hpp"

namespace quillmere::package {
namespace {

// The description's paragraphs without their leading white space, empty ones left out.
std::vector<std::string_view> paragraphs(std::string_view text) {
  std::vector<std::string_view> found;
  for (std::string_view paragraph : text::split_paragraphs(text)) {
    // A paragraph of nothing but spaces and line breaks shrinks to empty here and is dropped
    // below, so no empty p element is written. Trailing white space stays.
    while (!paragraph.empty() && (paragraph.front() == '\n' || paragraph.front() == ' ')) {
      paragraph.remove_prefix(1);
    }
    if (!paragraph.empty()) found.push_back(paragraph);
  }
  return found;
}

// The developer's reverse-DNS name: the application id without its last
// element, as org.example.PaperLane belongs to org.example.
std::string_view developer_id(std::string_view identifier) {
  return identifier.substr(0, identifier.rfind('.'));
}

}  // namespace

std::string metainfo(const ProductFacts& facts, std::string_view release_date) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<component type=\"desktop-application\">\n";
  xml += "  <id>" + text::escape_markup(facts.identifier) + "</id>\n";
  // The metadata may be copied anywhere, as AppStream catalogues do.
  xml += "  <metadata_license>CC0-1.0</metadata_license>\n";
  xml += "  <project_license>" + std::string(PROGRAM_LICENSE) + "</project_license>\n";
  xml += "  <name>" + text::escape_markup(facts.name) + "</name>\n";
  xml += "  <summary>" + text::escape_markup(facts.summary) + "</summary>\n";
  xml += "  <description>\n";
  for (std::string_view paragraph : paragraphs(facts.description))
    xml += "    <p>" + text::escape_markup(paragraph) + "</p>\n";
  xml += "  </description>\n";
  if (!facts.developer.empty()) {
    xml += "  <developer id=\"" + text::escape_markup(developer_id(facts.identifier)) + "\">\n";
    // A name, whatever the language.
    xml += "    <name translate=\"no\">" + text::escape_markup(facts.developer) + "</name>\n";
    xml += "  </developer>\n";
  }
  xml += "  <launchable type=\"desktop-id\">" + text::escape_markup(facts.identifier) +
         ".desktop</launchable>\n";
  xml += "  <url type=\"homepage\">" + text::escape_markup(facts.start_address) + "</url>\n";
  xml += "  <content_rating type=\"oars-1.1\"/>\n";
  xml += "  <releases>\n";
  xml += "    <release version=\"" + text::escape_markup(facts.version) + "\" date=\"" +
         text::escape_markup(release_date) + "\"/>\n";
  xml += "  </releases>\n";
  xml += "</component>\n";
  return xml;
}

}  // namespace quillmere::package
