// Our serialization (or failure) against Node.js's built-in URL for every
// WPT input and for deterministic mutations of them.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "wpt_data.hpp"

namespace quillmere::url {
namespace {

// Without a base the input is parsed on its own, which is not the same as an empty base.
struct Input {
  std::string input;
  std::optional<std::string> base;
};

// One input's two results.
struct Comparison {
  // All three are references, so a Comparison is good only while the results it was made from
  // exist.
  const Input& input;
  const std::expected<Url, ParseError>& ours;
  const std::string& node;
};

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the text just put in, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, as empty text is found everywhere.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Node 20's bundled URL parser trails the URL Standard revision that the WPT
// data follows; each class of difference is recognised as narrowly as its
// cause allows, and each must still occur.
struct KnownDifference {
  std::string_view reason;
  // Asked only about inputs whose two results differ. The entries are tried in order and the first
  // that returns true gets the count, so an entry placed earlier can take cases from a later one.
  bool (*explains)(const Comparison&);
};
const std::array<KnownDifference, 6> KNOWN_DIFFERENCES{{
    {"Node leaves \"^\" unencoded in paths; the path percent-encode set now holds it",
     [](const Comparison& c) {
       // Takes back our encoding and nothing else: our /a%5Eb becomes /a^b, which then has to
       // equal Node's result exactly.
       return c.ours && c.input.input.contains('^') &&
              replace_all(c.ours->href(), "%5E", "^") == c.node;
     }},
    {"Node keeps a space before \"?\" or \"#\" in an opaque path; the opaque path state "
     "now encodes it as %20",
     [](const Comparison& c) {
       // Both sides are changed, because a %20 that was already in the input is in Node's result
       // as well.
       return c.ours && c.ours->has_opaque_path() &&
              replace_all(c.ours->href(), "%20", " ") == replace_all(c.node, "%20", " ");
     }},
    {"Node validates ASCII \"xn--\" labels; domain to ASCII now only lowercases an ASCII "
     "domain, for web compatibility",
     [](const Comparison& c) {
       // The prefix counts only at the start of a label, that is at the start of the host or after
       // a dot.
       return c.ours && c.node == "failure" && c.ours->host() &&
              (c.ours->host()->starts_with("xn--") || c.ours->host()->contains(".xn--"));
     }},
    {"Node drops the empty segment that a final \"..\" leaves as the whole path of a "
     "non-special URL",
     [](const Comparison& c) {
       if (!c.ours || c.ours->is_special() || c.ours->path() != "/") return false;
       const auto scheme_end = c.ours->scheme().size() + 1;
       std::string without_slash = c.ours->href();
       without_slash.erase(c.ours->host() ? without_slash.find('/', scheme_end + 2) : scheme_end,
                           1);
       return without_slash == c.node;
     }},
    {"Node resolves a reference that holds a \"#\" against a base with an opaque path; the "
     "no scheme state fails unless the reference starts with \"#\"",
     [](const Comparison& c) {
       // The only entry where we fail and Node gives a URL; the error has to be the one for a
       // missing base although a base was given.
       if (c.ours || c.ours.error().kind != ParseErrorKind::RelativeUrlWithoutBase ||
           c.node == "failure" || !c.input.base || !c.input.input.contains('#')) {
         return false;
       }
       // Our failed result holds no URL to ask, so the base is parsed once more by itself.
       const auto base = parse(*c.input.base);
       return base && base->has_opaque_path();
     }},
    {"Node stops removing dot segments after a segment that starts with \".\" and goes on "
     "with other code points (\"/.bar/../\"); its href, parsed again, gives ours",
     [](const Comparison& c) {
       if (!c.ours || !c.node.contains("/.")) return false;
       const auto reparsed = parse(c.node);
       return reparsed && reparsed->href() == c.ours->href();
     }},
}};

// Code points that steer the parser, and some that exercise IDNA.
// The non-ASCII ones: é, ß, ☃, the ideographic full stop, a fullwidth A, a
// soft hyphen, a zero width joiner, 💩.
// clang-format off
constexpr std::array<std::string_view, 34> TOKENS{{
    "/", "\\", ":", "@", "?", "#", "%", ".", "[", "]", " ", "\t", "0", "1", "9", "255", "0x",
    "%2e", "%41", "%zz", "::", "..", "//", "|", "^", "xn--",
    "\xC3\xA9", "\xC3\x9F", "\xE2\x98\x83", "\xE3\x80\x82", "\xEF\xBC\xA1", "\xC2\xAD",
    "\xE2\x80\x8D", "\xF0\x9F\x92\xA9"}};
// clang-format on

// Splits UTF-8 text into code points (the inputs are valid UTF-8).
std::vector<std::string> code_points(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    // Continuation bytes have the form 10xxxxxx, so masked with C0 they give 80. For é, the bytes
    // C3 A9, the loop takes in A9 and the length is 2.
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

// Insertions, deletions and substitutions of code points. The raw output of
// mt19937 is fixed by the C++ standard, so the inputs are the same everywhere.
std::vector<Input> mutate(const std::vector<Input>& seeds, std::size_t count) {
  std::mt19937 random(20261220);
  // A plain remainder, because the standard does not fix what its distributions return and they
  // differ between libraries. The zero case avoids a division by zero.
  const auto below = [&](std::size_t n) { return n == 0 ? 0 : random() % n; };
  std::vector<Input> out;
  while (out.size() < count) {
    // There has to be at least one seed. The base is copied along and stays as it is; only the
    // input is edited.
    Input input = seeds[below(seeds.size())];
    auto points = code_points(input.input);
    const std::size_t edits = 1 + below(3);
    for (std::size_t edit = 0; edit < edits; ++edit) {
      // The order of the draws is part of the outcome: token, position, kind of edit. The token is
      // drawn even for a deletion, and changing any of this changes the inputs that come after.
      const auto token = std::string(TOKENS[below(TOKENS.size())]);
      // One past the last code point is allowed, so a token can be added at the end. A deletion or
      // substitution drawn there does nothing, so an input may come out equal to its seed.
      const std::size_t at = below(points.size() + 1);
      switch (below(3)) {
        case 0:
          points.insert(points.begin() + static_cast<std::ptrdiff_t>(at), token);
          break;
        case 1:
          if (at < points.size()) points.erase(points.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        default:
          if (at < points.size()) points[at] = token;
          break;
      }
    }
    input.input.clear();
    for (const auto& point : points) input.input += point;
    out.push_back(std::move(input));
  }
  return out;
}

// Runs Node once over all inputs; one result per input, "failure" when
// Node's URL throws.
std::expected<std::vector<std::string>, std::string> node_results(
    const std::vector<Input>& inputs) {
  // The process id keeps runs that go on at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("quillmere-url-differential-" + std::to_string(getpid()) + ".jsonl");
  {
    // The stream lives in a block of its own, so the file is complete and closed before Node opens
    // it.
    std::ofstream file(path, std::ios::binary);
    for (const auto& input : inputs) {
      rapidjson::StringBuffer line;
      rapidjson::Writer<rapidjson::StringBuffer> writer(line);
      writer.StartObject();
      writer.Key("input");
      // The length is passed because an input may hold a NUL.
      writer.String(input.input.data(), static_cast<rapidjson::SizeType>(input.input.size()));
      writer.Key("base");
      if (input.base) {
        writer.String(input.base->data(), static_cast<rapidjson::SizeType>(input.base->size()));
      } else {
        writer.Null();
      }
      writer.EndObject();
      // The writer escapes NULs and newlines within the strings, so each input stays on one line
      // and the C string is not cut short.
      file << line.GetString() << '\n';
    }
  }
  const std::string command =
      "node '" QUILLMERE_SOURCE_DIR "/tests/url/node_url.mjs' '" + path.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::unexpected("cannot run " + command);
  std::string output;
  std::array<char, 65536> chunk{};
  // Everything is read before pclose(), or Node could block on a full pipe while we wait for it to
  // end. fread() returns 0 at the end, which stops the loop.
  while (const auto read = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
    output.append(chunk.data(), read);
  }
  const int status = pclose(pipe);
  // Done before the status is looked at, so the file also goes when Node fails.
  std::filesystem::remove(path);
  if (status != 0) {
    return std::unexpected(command + " exited with status " + std::to_string(status));
  }

  std::vector<std::string> results;
  std::size_t start = 0;
  for (auto end = output.find('\n'); end != std::string::npos; end = output.find('\n', start)) {
    rapidjson::Document value;
    value.Parse(output.data() + start, end - start);
    if (value.HasParseError()) return std::unexpected("unreadable line from node");
    // A string is the href; any other JSON value, such as null, means that Node could not parse
    // the input.
    results.emplace_back(value.IsString() ? std::string(value.GetString(), value.GetStringLength())
                                          : "failure");
    start = end + 1;
  }
  // Results belong to inputs by position alone, so one line more or less would compare the wrong
  // pairs.
  if (results.size() != inputs.size()) {
    return std::unexpected("node gave a wrong number of results");
  }
  return results;
}

TEST(NodeDifferentialTest, SameResultsAsNode) {
  if (std::system("command -v node >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "node is not installed; the differential test needs Node.js's URL";
  }
  const auto cases = wpt::load_url_cases();
  ASSERT_TRUE(cases) << cases.error();
  std::vector<Input> inputs;
  for (const auto& test_case : *cases) inputs.push_back({test_case.input, test_case.base});
  const auto seeds = inputs;
  for (auto& mutated : mutate(seeds, 50000)) inputs.push_back(std::move(mutated));

  const auto theirs = node_results(inputs);
  ASSERT_TRUE(theirs) << theirs.error();

  std::vector<std::size_t> times_seen(KNOWN_DIFFERENCES.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const auto ours = wpt::parse_with_base(inputs[i].input, inputs[i].base);
    const std::string& node = (*theirs)[i];
    // Our failure is written with the same word as Node's, so two failures are equal. No href can
    // be mistaken for it, as it has a colon after the scheme.
    if ((ours ? ours->href() : "failure") == node) continue;
    const Comparison comparison{inputs[i], ours, node};
    const auto known = std::ranges::find_if(
        KNOWN_DIFFERENCES, [&](const KnownDifference& k) { return k.explains(comparison); });
    if (known != KNOWN_DIFFERENCES.end()) {
      // The distance from the first entry is the index, which ties each counter to its entry.
      ++times_seen[static_cast<std::size_t>(known - KNOWN_DIFFERENCES.begin())];
      continue;
    }
    // PrintToString() escapes control characters, so a tab or NUL in the input can be seen in the
    // message.
    ADD_FAILURE() << "input " << ::testing::PrintToString(inputs[i].input) << " base "
                  << ::testing::PrintToString(inputs[i].base.value_or("(none)"))
                  << "\n  ours: " << (ours ? ours->href() : "failure") << "\n  node: " << node;
  }
  // The counts are printed even when all is well, to show how much each entry excuses.
  for (std::size_t k = 0; k < KNOWN_DIFFERENCES.size(); ++k) {
    std::cout << times_seen[k] << " inputs: " << KNOWN_DIFFERENCES[k].reason << '\n';
    // A known difference that no longer shows is stale and must go.
    EXPECT_GT(times_seen[k], 0u) << "no longer seen: " << KNOWN_DIFFERENCES[k].reason;
  }
}

}  // namespace
}  // namespace quillmere::url
