/*
 * Checks parse_config from both sides. Small helpers wrap a few keys into a complete document;
 * accepted documents are then examined through a callback on the resulting AppConfig, and rejected
 * ones by message and position. For the latter, offset_of turns the reported line and column back
 * into a byte offset, so a row can name the offending text instead of counting columns. The last
 * test pins some lines and columns as plain numbers, which covers what that conversion takes for
 * granted.
 */
#include "config/parse_config.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillmere::config {
namespace {

// A document whose only window entry holds `keys`.
std::string with_entry(std::string_view keys) {
  // The keys are pasted in as raw JSON text, so a row can also hold repeated keys or wrong types.
  // They begin at column 23 of the document.
  return R"({"app": {"windows": [{)" + std::string(keys) + "}]}}";
}

// A document whose application section holds `keys`.
std::string with_app(std::string_view keys) { return R"({"app": {)" + std::string(keys) + "}}"; }

// The bundle section requires an identifier, so one is supplied here to keep it from being the
// error a row meets. The keys follow a comma and must not be empty.
std::string with_bundle(std::string_view keys) {
  return with_app(R"("bundle": {"identifier": "org.example", )" + std::string(keys) + "}");
}

// at(0) throws if the document gave no window entry. Rows with an empty list use
// main_window_entry, which falls back to a default entry.
WindowEntry entry_of(const AppConfig& config) { return config.app.windows.at(0); }

// One document that must parse, with the check to run on its result.
struct Accepted {
  std::string name;
  std::string document;
  std::function<void(const AppConfig&)> check;
};

// Many keys have two spellings, camelCase and hyphenated, which fill the same field. Rows also try
// the different value forms a key takes, null, and the defaults for what is left out. Where a row
// checks only some of its keys, the others are there to show that they are accepted.
TEST(ParseConfig, AcceptsEveryFormAndSpelling) {
  const Accepted cases[] = {
      {"entry with only url takes the defaults", with_entry(R"("url": "index.html")"),
       [](const AppConfig& c) {
         const WindowEntry e = entry_of(c);
         EXPECT_EQ(e.label, "main");
         EXPECT_EQ(e.title, "Quillmere");
         EXPECT_EQ(e.width, 800);
         EXPECT_EQ(e.height, 600);
         EXPECT_TRUE(e.resizable);
         EXPECT_FALSE(e.fullscreen);
         EXPECT_FALSE(e.transparent);
         EXPECT_TRUE(e.file_drop_enabled);
         EXPECT_EQ(e.title_bar_style, TitleBarStyle::Visible);
         // Text without a scheme is kept as a path, not as an external address.
         EXPECT_FALSE(e.url.is_external());
         EXPECT_EQ(e.url.display_text(), "index.html");
       }},
      {"fractional width", with_entry(R"("width": 1300.5, "height": 1e3)"),
       [](const AppConfig& c) {
         // Sizes are floating-point numbers: the fraction of 1300.5 is kept, and 1e3 is a number
         // like any other.
         EXPECT_EQ(entry_of(c).width, 1300.5);
         EXPECT_EQ(entry_of(c).height, 1000);
       }},
      {"absolute url is serialized", with_entry(R"("url": "HTTPS://Notes.EXAMPLE.com:443")"),
       [](const AppConfig& c) {
         EXPECT_TRUE(entry_of(c).url.is_external());
         // An absolute address is shown in its normalised form: scheme and host in lower case, the
         // default port 443 dropped, and a slash added for the missing path.
         EXPECT_EQ(entry_of(c).url.display_text(), "https://notes.example.com/");
       }},
      {"empty url is a path", with_entry(R"("url": "")"),
       [](const AppConfig& c) { EXPECT_EQ(entry_of(c).url.display_text(), ""); }},
      {"second spellings of window keys",
       with_entry(R"("user-agent": "UA", "file-drop-enabled": false, "min-width": 1,
                     "min-height": 2, "max-width": 3, "max-height": 4, "always-on-top": true,
                     "skip-taskbar": true, "title-bar-style": "overlay", "hidden-title": true,
                     "accept-first-mouse": true, "tabbing-identifier": "t")"),
       [](const AppConfig& c) {
         // Each value differs from the default or from its neighbours, so a spelling wired to the
         // wrong field shows up: the four size limits are 1, 2, 3 and 4.
         const WindowEntry e = entry_of(c);
         EXPECT_EQ(e.user_agent, "UA");
         EXPECT_FALSE(e.file_drop_enabled);
         EXPECT_EQ(e.min_width, 1);
         EXPECT_EQ(e.min_height, 2);
         EXPECT_EQ(e.max_width, 3);
         EXPECT_EQ(e.max_height, 4);
         EXPECT_TRUE(e.always_on_top);
         EXPECT_TRUE(e.skip_taskbar);
         EXPECT_EQ(e.title_bar_style, TitleBarStyle::Overlay);
         EXPECT_TRUE(e.hidden_title);
         EXPECT_TRUE(e.accept_first_mouse);
         EXPECT_EQ(e.tabbing_identifier, "t");
       }},
      {"null where the key takes it",
       with_entry(R"("userAgent": null, "x": null, "y": null, "minWidth": null, "theme": null,
                     "tabbingIdentifier": null)"),
       [](const AppConfig& c) {
         // Null leaves the optional value unset, just as if the key were absent.
         EXPECT_FALSE(entry_of(c).x);
         EXPECT_FALSE(entry_of(c).theme);
       }},
      {"theme DARK", with_entry(R"("theme": "DARK")"),
       [](const AppConfig& c) { EXPECT_EQ(entry_of(c).theme, Theme::Dark); }},
      {"theme other text", with_entry(R"("theme": "solarized")"),
       [](const AppConfig& c) { EXPECT_EQ(entry_of(c).theme, Theme::Light); }},
      {"title bar Overlay", with_entry(R"("titleBarStyle": "Overlay")"),
       [](const AppConfig& c) { EXPECT_EQ(entry_of(c).title_bar_style, TitleBarStyle::Overlay); }},
      {"title bar TRANSPARENT", with_entry(R"("titleBarStyle": "TRANSPARENT")"),
       [](const AppConfig& c) {
         // The style is matched without regard to case. Unknown text is no error either: the next
         // row gets Visible, as an unknown theme gets Light.
         EXPECT_EQ(entry_of(c).title_bar_style, TitleBarStyle::Transparent);
       }},
      {"title bar other text", with_entry(R"("titleBarStyle": "unified")"),
       [](const AppConfig& c) { EXPECT_EQ(entry_of(c).title_bar_style, TitleBarStyle::Visible); }},
      {"only the first of two entries is the main one",
       with_app(R"("windows": [{"url": "https://one.example/", "width": 1},
                               {"url": "https://two.example/", "width": 2}])"),
       [](const AppConfig& c) {
         // Both entries are parsed and kept; picking the first is the work of main_window_entry,
         // not of the parser.
         ASSERT_EQ(c.app.windows.size(), 2u);
         const WindowEntry e = main_window_entry(c);
         EXPECT_EQ(e.url.display_text(), "https://one.example/");
         EXPECT_EQ(e.width, 1);
       }},
      {"empty window list gives the default entry", with_app(R"("windows": [])"),
       [](const AppConfig& c) {
         // The parsed list itself stays empty. The entry made up for it has the same size as an
         // entry that sets nothing.
         const WindowEntry e = main_window_entry(c);
         EXPECT_EQ(e.url.display_text(), "index.html");
         EXPECT_EQ(e.width, 800);
         EXPECT_EQ(e.height, 600);
       }},
      {"empty document object", "{}",
       [](const AppConfig& c) {
         // Every section may be missing, and each then takes its own defaults.
         EXPECT_TRUE(c.app.windows.empty());
         EXPECT_FALSE(c.package.version);
         // By default all six bundle types are targets: deb, appimage, msi, app, dmg and updater.
         EXPECT_EQ(c.app.bundle.targets.size(), 6u);
         // The development location defaults to an address and the output location to a path, yet
         // both are held as a WindowAddress.
         EXPECT_EQ(std::get<WindowAddress>(c.build.dev_path).display_text(),
                   "http://localhost:8080/");
         EXPECT_EQ(std::get<WindowAddress>(c.build.dist_dir).display_text(), "../dist");
       }},
      {"targets DMG", with_bundle(R"("targets": "DMG")"),
       [](const AppConfig& c) {
         // A single name becomes a list of one, and its case does not matter.
         EXPECT_EQ(c.app.bundle.targets, std::vector<BundleType>{BundleType::Dmg});
       }},
      {"targets ALL", with_bundle(R"("targets": "ALL")"),
       [](const AppConfig& c) { EXPECT_EQ(c.app.bundle.targets, BundleSettings{}.targets); }},
      {"targets array in mixed case", with_bundle(R"("targets": ["AppImage", "updater"])"),
       [](const AppConfig& c) {
         // The order of the array is kept.
         EXPECT_EQ(c.app.bundle.targets,
                   (std::vector<BundleType>{BundleType::AppImage, BundleType::Updater}));
       }},
      {"second spellings of bundle keys",
       with_bundle(R"("short-description": "s", "long-description": "l", "external-bin": null,
                      "macOS": {"minimum-system-version": "10.13", "exception-domain": null,
                                "signing-identity": "-", "provider-short-name": null},
                      "windows": {"digest-algorithm": "sha256", "certificate-thumbprint": null,
                                  "timestamp-url": "", "allow-downgrades": true,
                                  "webview-install-mode": {}, "webview-fixed-runtime-path": null,
                                  "wix": {"language": "de-DE", "fragment-paths": [],
                                          "dialog-image-path": "d.bmp", "banner-path": "b"}})"),
       [](const AppConfig& c) {
         // The null values and the empty install mode in this row only have to be accepted; the
         // checks sample a few of the other keys.
         EXPECT_EQ(c.app.bundle.short_description, "s");
         EXPECT_EQ(c.app.bundle.macos.signing_identity, "-");
         // The language comes as one tag, an array of tags or an object by language. std::get
         // throws if the parser chose another form than the row expects.
         EXPECT_EQ(std::get<std::string>(c.app.bundle.windows.wix->language), "de-DE");
       }},
      {"wix language object and null wix",
       with_bundle(R"("windows": {"wix": {"language": {"en-US": {"localePath": "x"}}}})"),
       [](const AppConfig& c) {
         // In the object form the keys are the language tags, and what stands under each tag is
         // kept with it.
         EXPECT_EQ(std::get<JsonMap>(c.app.bundle.windows.wix->language).count("en-US"), 1u);
       }},
      {"wix absent keeps none", with_bundle(R"("windows": {"wix": null})"),
       [](const AppConfig& c) { EXPECT_FALSE(c.app.bundle.windows.wix); }},
      {"updater skips unknown keys",
       with_app(R"("updater": {"active": false, "somethingElse": [1, {"x": 2}]})"),
       [](const AppConfig& c) { EXPECT_FALSE(c.app.updater.active); }},
      {"active updater with key and https endpoints",
       with_app(R"("updater": {"active": true, "pubkey": "KEY",
                               "endpoints": ["https://updates.example/{{target}}"]})"),
       [](const AppConfig& c) {
         // The endpoint holds a {{target}} placeholder, which the https check must let through.
         EXPECT_EQ(c.app.updater.pubkey, "KEY");
         EXPECT_EQ(c.app.updater.endpoints.size(), 1u);
       }},
      {"hook-command objects skip unknown keys",
       R"({"build": {"beforeDevCommand": {"script": "npm run dev", "cwd": null, "wait": true,
                                          "extra": 1},
                     "before-build-command": {"script": "make", "wait": "not read here"}}})",
       [](const AppConfig& c) {
         // The fields are script, cwd and wait. A null cwd equals an absent one, and the extra key
         // is skipped.
         EXPECT_EQ(c.build.before_dev_command, HookCommand(HookScript{"npm run dev", {}, true}));
         // Here wait is a string and still no error: the build hook does not read that key, so its
         // value is skipped without a type check and the field stays false.
         EXPECT_EQ(c.build.before_build_command, HookCommand(HookScript{"make", {}, false}));
       }},
      {"build locations and switch",
       R"({"build": {"dev-path": "http://127.0.0.1:1430", "dist-dir": ["a", "b"],
                     "withGlobalScript": true, "runner": "cross", "features": ["x"],
                     "before-bundle-command": "true"}})",
       [](const AppConfig& c) {
         // The address had no path, so the slash is added when it is normalised.
         EXPECT_EQ(std::get<WindowAddress>(c.build.dev_path).display_text(),
                   "http://127.0.0.1:1430/");
         // An array selects the list form, where the entries stay plain strings and are not turned
         // into addresses.
         EXPECT_EQ(std::get<std::vector<std::string>>(c.build.dist_dir),
                   (std::vector<std::string>{"a", "b"}));
         EXPECT_TRUE(c.build.with_global_script);
       }},
      {"csp text and csp directives",
       with_app(R"("security": {"csp": {"default-src": "'self'", "img-src": ["a", "b"]},
                                "dev-csp": "x", "freeze-prototype": true,
                                "dangerous-disable-asset-csp-modification": ["style-src"]})"),
       [](const AppConfig& c) {
         // The policy is either one text or a map of directives; index 1 is the map. The same row
         // gives dev-csp in the text form.
         const auto& directives = std::get<1>(*c.app.security.csp);
         // Each directive again has two forms, a source string or an array of sources, and keeps
         // the one it was given.
         EXPECT_EQ(std::get<std::string>(directives.at("default-src")), "'self'");
         EXPECT_EQ(std::get<std::vector<std::string>>(directives.at("img-src")).size(), 2u);
       }},
      {"open keys take any value",
       R"({"$schema": null, "plugins": {"fs": {"scope": ["*"]}, "n": 1},
           "app": {"pattern": {"use": "isolation"}, "cli": 5, "systemTray": {},
                   "macos-private-api": true,
                   "allowlist": {"all": false, "fs": {"all": true}, "global-shortcut": 1}}})",
       [](const AppConfig& c) {
         // Plugin settings are not limited to objects: the entry "n" is a bare number and counts
         // too.
         EXPECT_EQ(c.plugins.size(), 2u);
         // The value is kept as a JSON node, so the 5 is read from the node's number.
         EXPECT_EQ(c.app.cli.number, 5);
       }},
      {"package with second spelling and a full semver",
       R"({"package": {"product-name": null, "version": "2.13.4-rc.1+build.7"}})",
       [](const AppConfig& c) {
         EXPECT_FALSE(c.package.product_name);
         // The pre-release and build parts belong to the version and are kept as written. Shorter
         // or prefixed forms such as 1.0 and v1.0.0 are rejected further down.
         EXPECT_EQ(c.package.version, "2.13.4-rc.1+build.7");
       }},
      {"white space around the object", " \r\n\t{}\n\n ", [](const AppConfig&) {}},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.name);
    const auto config = parse_config(c.document);
    // A failure here leaves the whole test, so the rows after it do not run; a failed expectation
    // inside a check lets them go on.
    ASSERT_TRUE(config) << config.error().debug_text();
    c.check(*config);
  }
}

// Byte offset of a 1-based line and column in an ASCII text.
std::size_t offset_of(std::string_view text, std::size_t line, std::size_t column) {
  std::size_t offset = 0;
  for (std::size_t l = 1; l < line; ++l) offset = text.find('\n', offset) + 1;
  return offset + column - 1;
}

// One document that must fail, with the exact message and the place it points at.
struct Rejected {
  std::string document;
  std::string message;
  // Only the beginning is compared, so a few characters are enough, as long as they tell the place
  // from others in the document. For a repeated key the value is included, since the name alone
  // would match the first occurrence too.
  std::string at;  // the text the error position points at
};

TEST(ParseConfig, RejectsWithMessageAtTheOffendingText) {
  // An unknown or repeated key is reported at the key, a wrong type at the value, and a missing
  // key at the opening brace of the object that lacks it. Both spellings count as one key, and the
  // message then names the one given first. If a document has several errors the earliest is
  // reported: productName comes before the repeated package. The name all is valid for targets on
  // its own but not inside an array.
  const Rejected cases[] = {
      // keys: unknown in each kind of record, and repeated in either spelling
      {with_entry(R"("Width": 1)"), "unknown key `Width` in a window entry", R"("Width")"},
      {with_entry(R"("fullScreen": true)"), "unknown key `fullScreen` in a window entry", "\"f"},
      {with_entry(R"("full-screen": true)"), "unknown key `full-screen` in a window entry", "\"f"},
      {with_entry(R"("min_width": 1)"), "unknown key `min_width` in a window entry", "\"m"},
      {with_entry(R"("minWidth": 1, "min-width": 2)"),
       "duplicate key `min-width` (already given as `minWidth`)", R"("min-width")"},
      {with_entry(R"("always-on-top": true, "alwaysOnTop": false)"),
       "duplicate key `alwaysOnTop` (already given as `always-on-top`)", R"("alwaysOnTop")"},
      {R"({"package": {"productName": "a", "product-name": "b"}})",
       "duplicate key `product-name` (already given as `productName`)", R"("product-name")"},
      {R"({"build": {"beforeDevCommand": {"script": "a", "script": "b"}}})",
       "duplicate key `script`", R"("script": "b")"},
      {with_entry(R"("width": 1, "width": 2)"), "duplicate key `width`", R"("width": 2)"},
      {R"({"App": {}})", "unknown key `App` in the configuration", R"("App")"},
      {R"({"package": {"name": "x"}})", "unknown key `name` in the package section", R"("name")"},
      {with_app(R"("window": [])"), "unknown key `window` in the application section", "\"w"},
      {with_app(R"("allowlist": {"camera": true})"), "unknown key `camera` in the allowlist",
       "\"c"},
      {with_app(R"("security": {"policy": 1})"), "unknown key `policy` in the security settings",
       "\"p"},
      {with_bundle(R"("icons": [])"), "unknown key `icons` in the bundle settings", "\"icons"},
      {with_bundle(R"("deb": {"conflicts": []})"),
       "unknown key `conflicts` in the Debian package settings", "\"c"},
      {with_bundle(R"("macOS": {"macos": {}})"),
       "unknown key `macos` in the macOS package settings", "\"macos\""},
      {with_bundle(R"("windows": {"nsis": {}})"),
       "unknown key `nsis` in the Windows installer settings", "\"n"},
      {with_bundle(R"("windows": {"wix": {"fragment_paths": []}})"),
       "unknown key `fragment_paths` in the installer-builder settings", "\"f"},
      {R"({"build": {"devUrl": "x"}})", "unknown key `devUrl` in the build section", "\"d"},
      {R"({"productName": "x", "package": {}, "package": {}})",
       "unknown key `productName` in the configuration", "\"p"},
      {R"({"package": {}, "package": {}})", "duplicate key `package`", R"("package": {}})"},
      {with_bundle(R"("deb": {"files": {"a": "b", "a": "c"}})"), "duplicate key `a`",
       R"("a": "c")"},
      // types, null and value forms
      {with_entry(R"("transparent": null)"), "expected a boolean, found null", "null"},
      {with_entry(R"("width": "1300")"), "expected a number, found a string", "\"1300\""},
      {with_entry(R"("width": null)"), "expected a number, found null", "null"},
      {with_entry(R"("url": 5)"), "expected a string, found a number", "5"},
      {with_entry(R"("title": null)"), "expected a string, found null", "null"},
      {with_app(R"("windows": {})"), "expected an array, found an object", "{}"},
      {with_app(R"("windows": [[]])"), "expected a window entry object, found an array", "[]"},
      {"[]", "expected the configuration object, found an array", "[]"},
      {R"({"package": null})", "expected the package section object, found null", "null"},
      {R"({"$schema": 1})", "expected a string, found a number", "1"},
      {with_bundle(R"("targets": "zip")"),
       "invalid value \"zip\", expected `all` or one of `deb`, `appimage`, `msi`, `app`, `dmg`, "
       "`updater`",
       "\"zip\""},
      {with_bundle(R"("targets": ["deb", "all"])"),
       "invalid value \"all\", expected one of `deb`, `appimage`, `msi`, `app`, `dmg`, `updater`",
       "\"all\""},
      {with_bundle(R"("targets": 1)"),
       "expected `all`, a bundle type or an array of bundle types, found a number", "1"},
      {with_bundle(R"("icon": null)"), "expected an array, found null", "null"},
      {with_bundle(R"("windows": {"wix": {"language": 5}})"),
       "expected a language tag, an array of tags or an object of languages, found a number", "5}"},
      {with_app(R"("security": {"csp": {"img-src": 1}})"),
       "expected a source string or an array of sources, found a number", "1}"},
      {R"({"build": {"devPath": 8080}})",
       "expected an address, a path or an array of paths, found a number", "8080"},
      {R"({"build": {"beforeDevCommand": ["npm"]}})",
       "expected a command string or a hook-command object, found an array", "[\"npm\"]"},
      // required keys
      {with_app(R"("bundle": {"active": true})"), "missing key `identifier` in the bundle settings",
       "{\"active\""},
      {R"({"build": {"beforeBuildCommand": {"cwd": "x"}}})",
       "missing key `script` in a hook command", "{\"cwd\""},
      // the schema's own rules
      {with_app(R"("updater": {"active": true})"),
       "The updater `pubkey` configuration is required.", "{\"active\": true}"},
      {with_app(R"("updater": {"active": true, "pubkey": null})"), "expected a string, found null",
       "null"},
      {with_app(R"("updater": {"endpoints": ["https://a.example/", "http://b.example/"]})"),
       "The configured updater endpoint must use the `https` protocol.", "\"http://b"},
      {with_app(R"("updater": {"endpoints": ["updates.example"]})"),
       "The configured updater endpoint must use the `https` protocol.", "\"updates"},
      {R"({"package": {"version": "1.0"}})", "`package > version` must be a semver string",
       "\"1.0\""},
      {R"({"package": {"version": "v1.0.0"}})", "`package > version` must be a semver string",
       "\"v1"},
      // JSON syntax and trailing text
      {"{} {}", "trailing characters after the JSON value", "{}"},
      {"{}\n// comment", "trailing characters after the JSON value", "//"},
      {"{\"app\": {\"windows\": [}}", "Invalid value.", "}}"},
      {"{\"app\" {}}", "Missing a colon after a name of object member.", "{}}"},
      {"", "The document is empty.", ""},
  };
  for (const Rejected& c : cases) {
    SCOPED_TRACE(c.document);
    const auto config = parse_config(c.document);
    // The error is read below, which is valid only when parsing failed.
    ASSERT_FALSE(config);
    EXPECT_EQ(config.error().message, c.message);
    // Line and column are checked together through the text they lead to; an error in either would
    // land on other characters.
    const std::size_t offset = offset_of(c.document, config.error().line, config.error().column);
    EXPECT_EQ(std::string_view(c.document).substr(offset, c.at.size()), c.at);
  }
}

// In the first row the window entry is indented by six spaces, so its brace is column 7 and the
// quote of the unknown key is column 8. In the third, the missing identifier is reported at the
// brace of the bundle object, column 21.
TEST(ParseConfig, ReportsOneBasedLineAndColumn) {
  const struct {
    std::string document;
    // Both numbers start at 1. When the text breaks off, as in {"a": with its five characters, the
    // column is one past the last character, here 6.
    std::size_t line;
    std::size_t column;
  } cases[] = {
      {"{\n  \"app\": {\n    \"windows\": [\n      {\"Width\": 1}\n    ]\n  }\n}", 4, 8},
      {"{\n  \"build\": {\"bundle\": 1}\n}", 2, 13},
      {"{\n  \"app\": {\"bundle\": {\n  }}\n}", 2, 21},
      // columns count characters: the two-byte "\xC3\xA9" is one
      {"{\n  \"app\": {\"windows\": [{\"title\": \"\xC3\xA9\", \"x\": \"1\"}]}\n}", 2, 43},
      {"{}\n\n  x", 3, 3},
      {"{\"a\":", 1, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    const auto config = parse_config(c.document);
    ASSERT_FALSE(config);
    EXPECT_EQ(config.error().line, c.line);
    // In the row with the two-byte character the wrong value starts at byte 44 of its line but at
    // column 43, so a count of bytes would fail here.
    EXPECT_EQ(config.error().column, c.column);
  }
}

}  // namespace
}  // namespace quillmere::config
