#include "wpt_data.hpp"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>

#include "text/read_file.hpp"
#include "text/valid_utf8.hpp"
#include "url/percent_encode.hpp"

namespace quillmere::url::wpt {
namespace {

// The macro must expand to a string literal, since it is joined to the directory text at compile
// time. Parsing copies the strings into the document, so the result does not depend on `text`,
// which ends with this function.
std::expected<rapidjson::Document, std::string> read_json(std::string_view name) {
  const std::string path = std::string(QUILLMERE_SOURCE_DIR "/tests/data/url/") += name;
  const auto text = text::read_file(path);
  if (!text) return std::unexpected("cannot read " + path + ": " + text.error());
  rapidjson::Document document;
  document.Parse(text->c_str(), text->size());
  if (document.HasParseError() || !document.IsArray()) {
    return std::unexpected(path + " is not a JSON array");
  }
  return document;
}

std::string text_of(const rapidjson::Value& value) {
  return std::string(value.GetString(), value.GetStringLength());
}

// A missing key, a null and a value of another type all give nullopt, so callers cannot tell them
// apart.
std::optional<std::string> optional_text(const rapidjson::Value& object, const char* key) {
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd() || !member->value.IsString()) return std::nullopt;
  return text_of(member->value);
}

// WHATWG URL Standard section 5.1, application/x-www-form-urlencoded
// parsing of one name or value: "+" is a space, then percent-decoding.
std::string form_decode(std::string_view text) {
  std::string spaced(text);
  std::ranges::replace(spaced, '+', ' ');
  return text::valid_utf8(detail::percent_decode(spaced));
}

// Section 5.2, the serializer for one name or value.
void form_encode(std::string_view text, std::string& out) {
  constexpr std::string_view HEX = "0123456789ABCDEF";
  for (const char c : text) {
    // isalnum is undefined for negative values other than EOF, and a negative char would also give
    // a bad index into HEX below.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '*' || c == '-' || c == '.' || c == '_') {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // High half first: byte 0xC3 gives "C" and then "3", so "é" in UTF-8 becomes %C3%A9.
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
    }
  }
}

// What URLSearchParams's stringifier gives for the URL's query.
std::string search_params(const Url& url) {
  // Traced for "a&&b=c=d": "a" has no "=" and gives "a=", the empty piece is skipped, and the last
  // piece splits at its first "=" into "b" and "c=d". The result is "a=&b=c%3Dd".
  std::string out;
  std::string_view query = url.query().value_or("");
  while (!query.empty()) {
    const auto end = query.find('&');
    const auto sequence = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (sequence.empty()) continue;
    const auto equals = sequence.find('=');
    // An empty `out` means no pair has been written yet, because each pair adds at least its "=".
    if (!out.empty()) out += '&';
    form_encode(form_decode(sequence.substr(0, equals)), out);
    out += '=';
    if (equals != std::string_view::npos)
      form_encode(form_decode(sequence.substr(equals + 1)), out);
  }
  return out;
}

}  // namespace

std::expected<std::vector<UrlCase>, std::string> load_url_cases() {
  auto document = read_json("urltestdata.json");
  if (!document) return std::unexpected(document.error());
  std::vector<UrlCase> cases;
  for (const auto& entry : document->GetArray()) {
    if (!entry.IsObject()) continue;  // comments
    UrlCase test_case;
    test_case.input = optional_text(entry, "input").value_or("");
    test_case.base = optional_text(entry, "base");
    for (const auto& member : entry.GetObject()) {
      const std::string key = text_of(member.name);
      if (key == "failure") {
        // Only a JSON true counts as failure.
        test_case.failure = member.value.IsTrue();
      } else if (key != "input" && key != "base" && key != "comment" && member.value.IsString()) {
        // Any other string member is kept, even under a name that component does not know and
        // answers with nullopt.
        test_case.expected.emplace_back(key, text_of(member.value));
      }
    }
    cases.push_back(std::move(test_case));
  }
  return cases;
}

std::expected<std::vector<ToAsciiCase>, std::string> load_toascii_cases() {
  auto document = read_json("toascii.json");
  if (!document) return std::unexpected(document.error());
  std::vector<ToAsciiCase> cases;
  for (const auto& entry : document->GetArray()) {
    if (!entry.IsObject()) continue;
    // A null or missing output stays nullopt, while an empty string remains an expected output.
    cases.push_back({optional_text(entry, "input").value_or(""), optional_text(entry, "output")});
  }
  return cases;
}

std::expected<Url, ParseError> parse_with_base(std::string_view input,
                                               const std::optional<std::string>& base) {
  if (!base) return parse(input);
  const auto base_url = parse(*base);
  // The error is the base's own, and `input` is not parsed at all.
  if (!base_url) return base_url;
  return parse(input, *base_url);
}

std::optional<std::string> component(const Url& url, std::string_view name) {
  const auto port = url.port() ? std::to_string(*url.port()) : std::string();
  const auto prefixed = [](char prefix, std::optional<std::string_view> part) {
    return part && !part->empty() ? prefix + std::string(*part) : std::string();
  };
  if (name == "href") return url.href();
  if (name == "origin") return url.origin();
  if (name == "protocol") return std::string(url.scheme()) + ":";
  if (name == "username") return std::string(url.username());
  if (name == "password") return std::string(url.password());
  if (name == "host") return url.host() ? *url.host() + (port.empty() ? "" : ":" + port) : "";
  if (name == "hostname") return url.host().value_or("");
  if (name == "port") return port;
  if (name == "pathname") return url.path();
  if (name == "search") return prefixed('?', url.query());
  if (name == "hash") return prefixed('#', url.fragment());
  if (name == "searchParams") return search_params(url);
  return std::nullopt;
}

}  // namespace quillmere::url::wpt
