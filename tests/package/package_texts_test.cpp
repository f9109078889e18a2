// The texts the product installs: desktop entry, metainfo, Debian files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "package/debian_files.hpp"
#include "package/desktop_entry.hpp"
#include "package/manual_page.hpp"
#include "package/metainfo.hpp"

namespace quillmere::package {
namespace {

ProductFacts paper_lane() {
  return ProductFacts{
      .name = "Paper Lane",
      .version = "2.1.0-rc.1",
      .identifier = "org.example.PaperLane",
      .program = "paper-lane",
      .summary = "Papers & notes <in> a window",
      .description =
          "First paragraph, long enough to need more than one line of a Debian "
          "control file's extended description when it is wrapped.\n\nSecond.",
      .copyright = "Copyright 2026 Example",
      .developer = "Example & Sons",
      .categories = {"Office", "Finance"},
      .icons = {},
      .desktop_entry_file = std::nullopt,
      .start_address = "https://paper.example.org/?a=1&b=2",
  };
}

TEST(DesktopEntry, NamesTheProgramIconAndWindowClassAfterTheDocument) {
  EXPECT_EQ(desktop_entry(paper_lane()),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Paper Lane\n"
            "Comment=Papers & notes <in> a window\n"
            "Keywords=papers;notes;window;\n"
            "Exec=paper-lane\n"
            "Icon=org.example.PaperLane\n"
            "Terminal=false\n"
            "Categories=Office;Finance;\n"
            "StartupNotify=true\n"
            "StartupWMClass=org.example.PaperLane\n");
}

TEST(DesktopEntry, KeywordsAreTheSummarysWordsANameSearchDoesNotFindAlready) {
  const struct {
    std::string_view summary;
    std::string_view keywords_line;
  } cases[] = {
      {"Your web notes as a desktop application", "Keywords=web;notes;desktop;application;\n"},
      {"Paper Lane: Sign-ins, papers and PAPERS", "Keywords=sign-ins;papers;\n"},
      {"Café-Notizen - für Paper", "Keywords=café-notizen;für;\n"},
  };
  for (const auto& [summary, keywords_line] : cases) {
    ProductFacts facts = paper_lane();
    facts.summary = summary;
    const std::string entry = desktop_entry(facts);
    EXPECT_NE(entry.find(keywords_line), std::string::npos) << entry;
  }
  ProductFacts only_the_name = paper_lane();
  only_the_name.summary = "The Paper Lane";
  EXPECT_EQ(desktop_entry(only_the_name).find("Keywords="), std::string::npos);
}

TEST(DesktopEntry, EscapesWhatWouldEndOrBreakAValue) {
  ProductFacts facts = paper_lane();
  facts.name = " Two\nlines \\ tab\t";
  const std::string entry = desktop_entry(facts);
  EXPECT_NE(entry.find("Name=\\sTwo\\nlines \\\\ tab\\t\n"), std::string::npos) << entry;
}

TEST(Metainfo, EscapesXmlAndSplitsParagraphs) {
  const std::string xml = metainfo(paper_lane(), "2026-12-21");
  for (const std::string_view part : {
           "<id>org.example.PaperLane</id>",
           "<metadata_license>CC0-1.0</metadata_license>",
           "<project_license>MIT</project_license>",
           "<summary>Papers &amp; notes &lt;in&gt; a window</summary>",
           "<p>First paragraph, long enough",
           "</p>\n    <p>Second.</p>",
           "<developer id=\"org.example\">\n    <name translate=\"no\">Example &amp; Sons</name>\n "
           " </developer>",
           "<launchable type=\"desktop-id\">org.example.PaperLane.desktop</launchable>",
           "<url type=\"homepage\">https://paper.example.org/?a=1&amp;b=2</url>",
           "<content_rating type=\"oars-1.1\"/>",
           "<release version=\"2.1.0-rc.1\" date=\"2026-12-21\"/>",
       }) {
    EXPECT_NE(xml.find(part), std::string::npos) << part << " in\n" << xml;
  }
}

TEST(Metainfo, NamesNoDeveloperWhenTheDocumentNamesNone) {
  ProductFacts facts = paper_lane();
  facts.developer.clear();
  EXPECT_EQ(metainfo(facts, "2026-12-21").find("<developer"), std::string::npos);
}

TEST(ManualPage, SaysWhatTheProgramIsAndKeepsTextFromBecomingMarkup) {
  ProductFacts facts = paper_lane();
  facts.name = "Paper \"Lane\"";
  facts.description = "Line one.\n.TH not a request\n'also not\n\nA back\\slash.";
  const std::string page = manual_page(facts, "2026-12-21");
  for (const std::string_view part : {
           ".TH PAPER-LANE 1 2026-12-21 \"Paper \\(dqLane\\(dq 2.1.0-rc.1\"\n",
           ".SH NAME\npaper-lane \\- Papers & notes <in> a window\n",
           ".SH SYNOPSIS\n.B paper-lane\n.RI [ OPTION ]\n",
           "Line one.\n\\&.TH not a request\n\\&'also not\n.PP\nA back\\eslash.\n.PP\n",
           "opens https://paper.example.org/?a=1&b=2 in a window of its own",
           ".I $XDG_DATA_HOME/org.example.PaperLane\n",
           ".SH OPTIONS\n.TP\n.B \\-\\-help\n",
           ".TP\n.B \\-\\-version\nShow the name and version and exit.\n",
       }) {
    EXPECT_NE(page.find(part), std::string::npos) << part << " in\n" << page;
  }
}

TEST(DebianFiles, ChangelogEntryIsDatedInRfc5322) {
  const auto changelog = debian_changelog(paper_lane(), "A <a@example.org>", "2026-12-21");
  ASSERT_TRUE(changelog) << changelog.error().message;
  EXPECT_EQ(*changelog,
            "paper-lane (2.1.0~rc.1) unstable; urgency=medium\n\n"
            "  * Release 2.1.0-rc.1.\n\n"
            " -- A <a@example.org>  Mon, 21 Dec 2026 00:00:00 +0000\n");
  EXPECT_NE(debian_changelog(paper_lane(), "A <a@example.org>", "2024-02-29")->find("Thu, 29 Feb"),
            std::string::npos);
  for (const std::string_view bad : {"2026-02-30", "21.12.2026", "2026-1-21", ""}) {
    EXPECT_FALSE(debian_changelog(paper_lane(), "A <a@example.org>", bad)) << bad;
  }
}

TEST(DebianFiles, DescriptionIsWrappedAndKeepsParagraphs) {
  const std::string description = debian_description(paper_lane());
  std::istringstream lines(description);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 79u) << line;
    all.push_back(line);
  }
  ASSERT_EQ(all.size(), 4u) << description;
  EXPECT_EQ(all[2], "");
  EXPECT_EQ(all[3], "Second.");
  EXPECT_EQ(description.substr(0, 16), "First paragraph,");
}

TEST(DebianFiles, CopyrightIsMachineReadableUnderTheProgramsLicence) {
  const std::string copyright = debian_copyright(paper_lane());
  EXPECT_TRUE(copyright.starts_with(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
      "Upstream-Name: Paper Lane\n\n"
      "Files: *\n"
      "Copyright: 2026 Example\n"
      "License: MIT\n\n"
      "License: MIT\n"
      " Permission is hereby granted, free of charge,"))
      << copyright;
  // Paragraphs of the licence text are kept apart by " .", and nothing ends the file early.
  EXPECT_NE(copyright.find("conditions:\n .\n The above copyright notice"), std::string::npos);
  EXPECT_TRUE(copyright.ends_with(" SOFTWARE.\n")) << copyright;
  EXPECT_EQ(copyright.find("\n\n", copyright.find("License: MIT\n ")), std::string::npos);
}

TEST(DebianFiles, CopyrightFieldHoldsWhomTheNoticeNames) {
  const struct {
    std::string_view notice;
    std::string_view field;
  } cases[] = {
      {"Copyright 2026 Example", "Copyright: 2026 Example\n"},
      {"Copyright (C) 2026 Example", "Copyright: 2026 Example\n"},
      {"\u00a9 2026 Example", "Copyright: 2026 Example\n"},
      {"2026 Example", "Copyright: 2026 Example\n"},
      {"2026 One\n\n2027 Two", "Copyright: 2026 One\n 2027 Two\n"},
      {"", "Copyright: the authors of Paper Lane\n"},
      {"Copyright", "Copyright: the authors of Paper Lane\n"},
  };
  for (const auto& c : cases) {
    ProductFacts facts = paper_lane();
    facts.copyright = c.notice;
    const std::string copyright = debian_copyright(facts);
    EXPECT_NE(copyright.find(std::string("\nFiles: *\n") + std::string(c.field) + "License: MIT\n"),
              std::string::npos)
        << c.notice << ":\n"
        << copyright;
  }
}

}  // namespace
}  // namespace quillmere::package
