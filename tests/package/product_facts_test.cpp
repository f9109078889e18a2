#include "package/product_facts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "config/parse_config.hpp"
#include "package/categories.hpp"
#include "quillmere/assets.hpp"

namespace quillmere::package {
namespace {

constexpr std::string_view SUMMARY = R"("shortDescription": "Papers in a window")";

// A document for a product named "Paper Lane" whose bundle holds `bundle_keys`
// besides its identifier, and whose only window starts at `url`.
std::string document(std::string_view bundle_keys = SUMMARY,
                     std::string_view url = "https://paper.example.org/") {
  return R"({"package": {"productName": "Paper Lane", "version": "2.1.0-rc.1"},
             "app": {"windows": [{"url": ")" +
         std::string(url) + R"("}],
                     "bundle": {"identifier": "org.example.PaperLane", )" +
         std::string(bundle_keys) + "}}}";
}

std::string with_summary(std::string_view more_keys) {
  return document(std::string(SUMMARY) + ", " + std::string(more_keys));
}

std::expected<ProductFacts, PackageError> facts_of(const std::string& text) {
  const auto config = config::parse_config(text);
  EXPECT_TRUE(config) << config.error().debug_text();
  return product_facts(*config);
}

TEST(ProductFacts, TakesTheEmbeddedDocumentsValues) {
  const auto facts = facts_of(std::string(assets::EMBEDDED_CONFIG));
  ASSERT_TRUE(facts) << facts.error().message;
  EXPECT_EQ(facts->name, "Quillmere");
  EXPECT_EQ(facts->version, "1.0.0");
  EXPECT_EQ(facts->identifier, "org.quillmere.Quillmere");
  EXPECT_EQ(facts->program, "quillmere");
  EXPECT_EQ(facts->categories, std::vector<std::string>{"Development"});
  EXPECT_EQ(facts->desktop_entry_file, "assets/org.quillmere.Quillmere.desktop");
  EXPECT_FALSE(facts->summary.empty());
  EXPECT_EQ(facts->start_address, "https://notes.example.com/#/notes");
}

TEST(ProductFacts, AnotherDocumentGivesAnotherProduct) {
  const auto facts = facts_of(with_summary(R"("category": "Productivity")"));
  ASSERT_TRUE(facts) << facts.error().message;
  EXPECT_EQ(facts->program, "paper-lane");
  EXPECT_EQ(facts->identifier, "org.example.PaperLane");
  EXPECT_EQ(facts->categories, std::vector<std::string>{"Office"});
  EXPECT_EQ(facts->desktop_entry_file, std::nullopt);
  EXPECT_EQ(debian_version(facts->version), "2.1.0~rc.1");
  // Without a long description a sentence on what it shows stands in.
  EXPECT_EQ(facts->description,
            "Paper Lane shows https://paper.example.org/ in a window of its own, as a desktop "
            "application.");
}

TEST(ProductFacts, DeveloperIsThePublisherOrWhomTheCopyrightNames) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"("publisher": "Example Ltd", "copyright": "Copyright 2026 Others")", "Example Ltd"},
      {R"("publisher": "", "copyright": "Copyright 2026 Others")", "Others"},
      {R"("copyright": "Copyright (C) 2020-2026, The Paper Lane developers")",
       "The Paper Lane developers"},
      {R"("copyright": "\u00a9 2026 Example")", "Example"},
      {R"("copyright": "Copyright 2026")", ""},
      {R"("publisher": 7)", ""},
  };
  for (const auto& [keys, developer] : cases) {
    const auto facts = facts_of(with_summary(keys));
    ASSERT_TRUE(facts) << keys << ": " << facts.error().message;
    EXPECT_EQ(facts->developer, developer) << keys;
  }
  const auto embedded = facts_of(std::string(assets::EMBEDDED_CONFIG));
  ASSERT_TRUE(embedded) << embedded.error().message;
  EXPECT_EQ(embedded->developer, "The Quillmere developers");
}

TEST(ProductFacts, RefusesWhatNoPackageCanBeMadeFrom) {
  struct Case {
    std::string document;
    std::string message_part;
    // The program cannot be built from it either; the rest only the package needs.
    bool no_program;
  };
  const Case cases[] = {
      {R"({"app": {"windows": [{"url": "https://a.example/"}]}})", "productName", true},
      {with_summary(R"("category": "Gardening")"), "\"Gardening\" is none of Business,", false},
      {document(R"("shortDescription": "")"), "shortDescription", false},
      {R"({"package": {"productName": "Paper Lane", "version": "1.0.0"},
           "app": {"bundle": {"identifier": "Paper", "shortDescription": "Papers"}}})",
       "identifier \"Paper\" is no application id", true},
      {document(SUMMARY, "index.html"), "Error: UrlError(RelativeUrlWithoutBase)", true},
      {document(SUMMARY, "https://exa mple.org/"), "Error: UrlError(InvalidDomainCharacter)", true},
      {with_summary(R"("deb": {"files": {"/usr/share/applications/paper.desktop": "a.desktop"}})"),
       "/usr/share/applications/org.example.PaperLane.desktop", false},
  };
  for (const Case& c : cases) {
    const auto config = config::parse_config(c.document);
    ASSERT_TRUE(config) << c.document << ": " << config.error().debug_text();
    const auto facts = product_facts(*config);
    ASSERT_FALSE(facts) << c.document;
    EXPECT_NE(facts.error().message.find(c.message_part), std::string::npos)
        << facts.error().message;

    const auto program = program_facts(*config);
    EXPECT_EQ(!program, c.no_program) << c.document;
    if (!program) {
      EXPECT_EQ(program.error().message, facts.error().message);
    }
  }
}

TEST(ProductFacts, ApplicationIdFollowsTheBusNameRules) {
  const std::pair<std::string_view, bool> cases[] = {
      {"org.quillmere.Quillmere", true},
      {"com.example.my_app-2", true},
      {"a.b", true},
      {"single", false},
      {"org..Empty", false},
      {"org.example.", false},
      {"org.3d.Viewer", false},
      {"org.example.Notes!", false},
      {"", false},
  };
  for (const auto& [id, valid] : cases) EXPECT_EQ(is_application_id(id), valid) << id;
  EXPECT_FALSE(is_application_id("a." + std::string(254, 'b')));
}

TEST(ProductFacts, ProgramNameIsADebianPackageName) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Quillmere", "quillmere"},
      {"Paper Lane", "paper-lane"},
      {"  Notes++ 2 ", "notes++-2"},
      {"Café Notes", "caf-notes"},
      {"!!!", ""},
      {"X", ""},
      {"-.Lead", "lead"},
  };
  for (const auto& [product, program] : cases) EXPECT_EQ(program_name(product), program) << product;
}

TEST(ProductFacts, DebianVersionSortsPreReleasesFirst) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"1.0.0", "1.0.0"},
      {"1.0.0-rc.1", "1.0.0~rc.1"},
      {"1.0.0-rc-1+build.5", "1.0.0~rc-1+build.5"},
      {"1.0.0+build-5", "1.0.0+build-5"},
  };
  for (const auto& [semver, debian] : cases) EXPECT_EQ(debian_version(semver), debian) << semver;
}

TEST(Categories, MapToRegisteredCategoriesMainFirst) {
  EXPECT_EQ(freedesktop_categories("DeveloperTool"), std::vector<std::string>{"Development"});
  EXPECT_EQ(freedesktop_categories("Music"),
            (std::vector<std::string>{"AudioVideo", "Audio", "Music"}));
  EXPECT_EQ(freedesktop_categories("developertool"), std::nullopt);
  EXPECT_EQ(freedesktop_categories(""), std::nullopt);
}

}  // namespace
}  // namespace quillmere::package
