/*
 * Sets the start address by splicing text rather than writing the JSON out again. The address is
 * parsed as a URL first; the document's tree then serves only to find the first window entry and
 * the byte offsets to edit at. The new value replaces an existing "url" string or goes in as the
 * entry's first member, in a copy of the document.
 */
#include "package/start_address.hpp"

#include <cstdio>

#include "config/json_tree.hpp"
#include "url/url.hpp"
#include "web/web_view_error.hpp"

namespace quillmere::package {
namespace {

// Null stands for a missing key and for a value that is no object alike; of repeated keys the
// first counts.
const config::json::Value* member(const config::json::Value& object, std::string_view key) {
  if (object.kind != config::json::Kind::Object) return nullptr;
  for (const auto& m : object.members) {
    if (m.key == key) return &m.value;
  }
  return nullptr;
}

// RFC 8259 section 7.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[7];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The offset just past the string value that starts at `offset`.
std::size_t string_end(std::string_view document, std::size_t offset) {
  for (std::size_t i = offset + 1; i < document.size(); ++i) {
    if (document[i] == '\\') {
      // Steps over the escaped character, so the quote inside "a\"b" does not end the string.
      ++i;
    } else if (document[i] == '"') {
      return i + 1;
    }
  }
  return document.size();
}

}  // namespace

std::expected<std::string, PackageError> with_start_address(std::string_view document,
                                                            std::string_view address) {
  const auto parsed = url::parse(address);
  if (!parsed) return fail("Error: " + web::WebViewError{parsed.error().kind}.debug_text());

  const auto tree = config::json::parse(document);
  if (!tree) return fail("the document is not JSON: " + tree.error().message);
  const config::json::Value* windows = member(*tree, "app");
  windows = windows ? member(*windows, "windows") : nullptr;
  if (!windows || windows->kind != config::json::Kind::Array || windows->items.empty() ||
      windows->items.front().kind != config::json::Kind::Object) {
    return fail("the document has no window entry to give the start address to");
  }
  const config::json::Value& entry = windows->items.front();
  const std::string value = json_string(parsed->href());

  std::string edited(document);
  if (const config::json::Value* url = member(entry, "url")) {
    if (url->kind != config::json::Kind::String) {
      return fail("the first window entry's \"url\" is not a text");
    }
    // The length is measured in the document's own bytes, quotes and escapes included, because the
    // decoded value can be shorter.
    edited.replace(url->offset, string_end(document, url->offset) - url->offset, value);
  } else {
    // An entry {} gets no comma, since JSON allows none after the last member; {"a": 1} becomes
    // {"url": "...", "a": 1}.
    const std::string key = "\"url\": " + value + (entry.members.empty() ? "" : ", ");
    edited.insert(entry.offset + 1, key);
  }
  return edited;
}

}  // namespace quillmere::package
