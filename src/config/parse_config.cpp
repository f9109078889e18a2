// The configuration schema as record descriptions, and the entry points that
// read a document with them.
//
// Keys the program never reads and whose values nothing constrains take any
// JSON value: "pattern", "cli", "systemTray", "macOSPrivateApi", the plugin
// values, the permission switches other than "all", and the remaining keys of
// the bundle, macOS, Windows installer, installer-builder, security, updater
// ("dialog", "windows") and build ("runner", "beforeBundleCommand",
// "features") objects. The global script switch "withGlobalScript" is a
// boolean.
#include "config/parse_config.hpp"

#include <algorithm>
#include <array>

#include "config/schema_reader.hpp"
#include "config/version_value.hpp"
#include "url/url.hpp"

namespace quillmere::config {
namespace {

using namespace schema;

// Folds only the ASCII letters A to Z, by adding 32: 'M' (77) becomes 'm' (109), so "MSI" equals
// "msi". All other bytes, including those of non-ASCII characters, must match exactly, and the
// process's locale has no influence. Texts of different length are unequal.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// Needs a string value: for the other kinds value.string is empty and the message would quote
// nothing. The text is quoted as it was read, without escaping. The offset is that of the value
// itself, so the report points at the string's opening quote rather than at its key.
Failure invalid_value(const json::Value& value, std::string_view expected) {
  return {"invalid value \"" + value.string + "\", expected " + std::string(expected),
          value.offset};
}

// Converters of string values, for string_as.

Result<WindowAddress> window_address(const json::Value& text) {
  // from_text yields a WindowAddress and not a Result, so this converter has no failure of its own
  // to return.
  return WindowAddress::from_text(text.string);
}

// Has no failing case: "DARK" gives Dark, while a misspelling such as "drak" gives Light without a
// report.
Result<Theme> theme(const json::Value& text) {
  return equals_ignoring_case(text.string, "dark") ? Theme::Dark : Theme::Light;
}

// As with theme, an unknown name is not an error; it falls through both tests and gives Visible.
Result<TitleBarStyle> title_bar_style(const json::Value& text) {
  if (equals_ignoring_case(text.string, "transparent")) return TitleBarStyle::Transparent;
  if (equals_ignoring_case(text.string, "overlay")) return TitleBarStyle::Overlay;
  return TitleBarStyle::Visible;
}

// Keep the size equal to the number of rows. A larger size would fill up with value-initialized
// pairs, an empty name with BundleType::Deb, and an empty text would then match one of them. A new
// type also has to be added to BUNDLE_TYPES_EXPECTED and to the initializer of
// BundleSettings::targets, since neither is derived from this table.
constexpr std::array<std::pair<std::string_view, BundleType>, 6> BUNDLE_TYPE_NAMES{{
    {"deb", BundleType::Deb},
    {"appimage", BundleType::AppImage},
    {"msi", BundleType::Msi},
    {"app", BundleType::App},
    {"dmg", BundleType::Dmg},
    {"updater", BundleType::Updater},
}};
// Written so that it reads well both alone and after "`all` or ", which bundle_targets puts in
// front of it.
constexpr std::string_view BUNDLE_TYPES_EXPECTED =
    "one of `deb`, `appimage`, `msi`, `app`, `dmg`, `updater`";

// Unlike theme and title_bar_style this converter rejects unknown names, because no bundle type
// serves as a fallback.
Result<BundleType> bundle_type(const json::Value& text) {
  for (const auto& [name, type] : BUNDLE_TYPE_NAMES) {
    if (equals_ignoring_case(text.string, name)) return type;
  }
  return std::unexpected(invalid_value(text, BUNDLE_TYPES_EXPECTED));
}

// Reduces the accepted shapes to one list: an array is converted element by element, a single name
// becomes a list of one, and "all" becomes the full default list.
Result<std::vector<BundleType>> bundle_targets(const json::Value& value) {
  // Elements are converted by bundle_type, which does not know "all"; the word is therefore
  // accepted only as the whole value, and ["all"] is rejected.
  if (value.kind == json::Kind::Array) return array_of<string_as<bundle_type>>(value);
  // Has to come before the name lookup, which reads value.string: a number would otherwise be
  // reported as the invalid value "" instead of as a wrong type.
  if (value.kind != json::Kind::String) {
    return std::unexpected(wrong_type(value, "`all`, a bundle type or an array of bundle types"));
  }
  // The failure of bundle_type is dropped on purpose, because its message leaves out `all`. The
  // last line builds one that names it as well.
  if (auto one = bundle_type(value)) return std::vector<BundleType>{*one};
  // Taken from a default-constructed BundleSettings, so that "all" and a left-out "targets" key
  // cannot drift apart.
  if (equals_ignoring_case(value.string, "all")) return BundleSettings{}.targets;
  return std::unexpected(invalid_value(value, "`all` or " + std::string(BUNDLE_TYPES_EXPECTED)));
}

// The JSON kind alone picks the variant's alternative: a string is held as a WindowAddress, an
// array as a list of strings even when it has a single element. Code that uses the result must
// handle both.
Result<AppLocation> app_location(const json::Value& value) {
  if (value.kind == json::Kind::String) return WindowAddress::from_text(value.string);
  if (value.kind == json::Kind::Array) return array_of<schema::string>(value);
  return std::unexpected(wrong_type(value, "an address, a path or an array of paths"));
}

// Converts the sources of one directive. A single string stays a string and is not wrapped in a
// list, so "'self'" and ["'self'"] give different alternatives of CspSources.
Result<CspSources> csp_sources(const json::Value& value) {
  if (value.kind == json::Kind::String) return value.string;
  if (value.kind == json::Kind::Array) return array_of<schema::string>(value);
  return std::unexpected(wrong_type(value, "a source string or an array of sources"));
}

// A whole policy text is kept as written, while an object becomes a map whose values go through
// csp_sources. For example {"img-src": ["'self'", "data:"]} gives one directive holding a list of
// two. Neither directive names nor sources are checked here.
Result<Csp> csp(const json::Value& value) {
  if (value.kind == json::Kind::String) return value.string;
  if (value.kind == json::Kind::Object) return map_of<csp_sources>(value);
  return std::unexpected(wrong_type(value, "a policy string or an object of directives"));
}

// Each accepted kind maps to one alternative of WixLanguage. The tags themselves are not checked,
// and the settings of each language in an object stay plain JSON values.
Result<WixLanguage> wix_language(const json::Value& value) {
  switch (value.kind) {
    case json::Kind::String:
      return value.string;
    case json::Kind::Array:
      return array_of<schema::string>(value);
    case json::Kind::Object:
      return map_of<any>(value);
    // Reached by null, booleans and numbers.
    default:
      return std::unexpected(
          wrong_type(value, "a language tag, an array of tags or an object of languages"));
  }
}

// The schema is a template parameter, so the development and build hooks share this converter and
// the HookCommand type, yet accept different keys. A reference parameter needs an object with
// static storage, which the constexpr records at namespace scope are. A plain string stays a
// string and is not turned into a HookScript.
template <const auto& Schema>
Result<HookCommand> hook_command(const json::Value& value) {
  if (value.kind == json::Kind::String) return value.string;
  if (value.kind == json::Kind::Object) return record<Schema>(value);
  return std::unexpected(wrong_type(value, "a command string or a hook-command object"));
}

// Holds the rules that no single field can decide. It takes both forms of the section: the
// converted settings tell whether a rule is broken, and the JSON object supplies the offset to
// report, which the settings do not keep.
std::optional<Failure> check_updater(const UpdaterSettings& updater, const json::Value& object) {
  // The key is absent, so there is no text of its own to point at and the report uses the start of
  // the object. Only presence is tested: an empty string passes. With "active" false a missing key
  // is fine.
  if (updater.active && !updater.pubkey) {
    return Failure{"The updater `pubkey` configuration is required.", object.offset};
  }
  // Walks the JSON members instead of updater.endpoints, whose plain strings have lost their
  // offsets. The loop does not depend on "active", so a bad endpoint is rejected even while the
  // updater is switched off. Should the key be repeated, each occurrence is examined.
  for (const json::Member& member : object.members) {
    if (member.key != "endpoints") continue;
    for (const json::Value& endpoint : member.value.items) {
      // The test for a failed parse must stay first, because the scheme is read through the
      // result. An address that does not parse and one with another scheme, such as http, get the
      // same message, each at its own endpoint's offset.
      const auto address = url::parse(endpoint.string);
      if (!address || address->scheme() != "https") {
        return Failure{"The configured updater endpoint must use the `https` protocol.",
                       endpoint.offset};
      }
    }
  }
  return std::nullopt;
}

// Records, innermost first.

constexpr Field WINDOW_ENTRY_FIELDS[] = {
    field<&WindowEntry::label, schema::string>("label"),
    field<&WindowEntry::url, string_as<window_address>>("url"),
    field<&WindowEntry::user_agent, nullable<schema::string>>("userAgent", "user-agent"),
    field<&WindowEntry::file_drop_enabled, boolean>("fileDropEnabled", "file-drop-enabled"),
    field<&WindowEntry::center, boolean>("center"),
    field<&WindowEntry::x, nullable<number>>("x"),
    field<&WindowEntry::y, nullable<number>>("y"),
    field<&WindowEntry::width, number>("width"),
    field<&WindowEntry::height, number>("height"),
    field<&WindowEntry::min_width, nullable<number>>("minWidth", "min-width"),
    field<&WindowEntry::min_height, nullable<number>>("minHeight", "min-height"),
    field<&WindowEntry::max_width, nullable<number>>("maxWidth", "max-width"),
    field<&WindowEntry::max_height, nullable<number>>("maxHeight", "max-height"),
    field<&WindowEntry::resizable, boolean>("resizable"),
    field<&WindowEntry::title, schema::string>("title"),
    field<&WindowEntry::fullscreen, boolean>("fullscreen"),
    field<&WindowEntry::focus, boolean>("focus"),
    field<&WindowEntry::transparent, boolean>("transparent"),
    field<&WindowEntry::maximized, boolean>("maximized"),
    field<&WindowEntry::visible, boolean>("visible"),
    field<&WindowEntry::decorations, boolean>("decorations"),
    field<&WindowEntry::always_on_top, boolean>("alwaysOnTop", "always-on-top"),
    field<&WindowEntry::skip_taskbar, boolean>("skipTaskbar", "skip-taskbar"),
    field<&WindowEntry::theme, nullable<string_as<theme>>>("theme"),
    field<&WindowEntry::title_bar_style, string_as<title_bar_style>>("titleBarStyle",
                                                                     "title-bar-style"),
    field<&WindowEntry::hidden_title, boolean>("hiddenTitle", "hidden-title"),
    field<&WindowEntry::accept_first_mouse, boolean>("acceptFirstMouse", "accept-first-mouse"),
    field<&WindowEntry::tabbing_identifier, nullable<schema::string>>("tabbingIdentifier",
                                                                      "tabbing-identifier"),
};
// Used for each element of the "windows" array in APP_FIELDS. A key missing from an entry leaves
// the initializer in WindowEntry, so entries may be as short as an empty object.
constexpr RecordSchema<WindowEntry> WINDOW_ENTRY{"a window entry", WINDOW_ENTRY_FIELDS};

// Only "all" has a fixed type; a switch with any other JSON shape is kept as it is. A member of
// AllowlistSettings without a row here could not be set from the document.
constexpr Field ALLOWLIST_FIELDS[] = {
    field<&AllowlistSettings::all, boolean>("all"),
    field<&AllowlistSettings::fs, any>("fs"),
    field<&AllowlistSettings::window, any>("window"),
    field<&AllowlistSettings::shell, any>("shell"),
    field<&AllowlistSettings::dialog, any>("dialog"),
    field<&AllowlistSettings::http, any>("http"),
    field<&AllowlistSettings::notification, any>("notification"),
    field<&AllowlistSettings::global_shortcut, any>("globalShortcut", "global-shortcut"),
    field<&AllowlistSettings::os, any>("os"),
    field<&AllowlistSettings::path, any>("path"),
    field<&AllowlistSettings::protocol, any>("protocol"),
    field<&AllowlistSettings::process, any>("process"),
    field<&AllowlistSettings::clipboard, any>("clipboard"),
    field<&AllowlistSettings::app, any>("app"),
};
constexpr RecordSchema<AllowlistSettings> ALLOWLIST{"the allowlist", ALLOWLIST_FIELDS};

// The csp converter itself reports null as a wrong type, so it is the nullable wrapper that lets a
// document write null for "no policy".
constexpr Field SECURITY_FIELDS[] = {
    field<&SecuritySettings::csp, nullable<csp>>("csp"),
    field<&SecuritySettings::dev_csp, any>("devCsp", "dev-csp"),
    field<&SecuritySettings::freeze_prototype, any>("freezePrototype", "freeze-prototype"),
    field<&SecuritySettings::dangerous_disable_asset_csp_modification, any>(
        "dangerousDisableAssetCspModification", "dangerous-disable-asset-csp-modification"),
};
constexpr RecordSchema<SecuritySettings> SECURITY{"the security settings", SECURITY_FIELDS};

// "pubkey" is not nullable although its member is optional: the empty state stands for a left-out
// key, which is what check_updater looks for. The name "endpoints" is repeated in check_updater,
// so a renamed key or a second spelling has to be added there too, or the https rule would pass
// over it.
constexpr Field UPDATER_FIELDS[] = {
    field<&UpdaterSettings::active, boolean>("active"),
    field<&UpdaterSettings::dialog, any>("dialog"),
    field<&UpdaterSettings::endpoints, array_of<schema::string>>("endpoints"),
    field<&UpdaterSettings::pubkey, schema::string>("pubkey"),
    field<&UpdaterSettings::windows, any>("windows"),
};
// The only record here with a check across its fields. The check is the fourth initializer, which
// is why the treatment of unknown keys has to be written out before it.
constexpr RecordSchema<UpdaterSettings> UPDATER{"the updater settings", UPDATER_FIELDS,
                                                UnknownKeys::Skip, check_updater};

// "depends" is an optional list, which keeps "not given" apart from an empty list. "files" has no
// such distinction: left out, it is simply an empty map.
constexpr Field DEB_FIELDS[] = {
    field<&DebSettings::depends, nullable<array_of<schema::string>>>("depends"),
    field<&DebSettings::files, map_of<schema::string>>("files"),
};
constexpr RecordSchema<DebSettings> DEB{"the Debian package settings", DEB_FIELDS};

constexpr Field MACOS_FIELDS[] = {
    field<&MacOsSettings::frameworks, nullable<array_of<schema::string>>>("frameworks"),
    field<&MacOsSettings::minimum_system_version, any>("minimumSystemVersion",
                                                       "minimum-system-version"),
    field<&MacOsSettings::exception_domain, nullable<schema::string>>("exceptionDomain",
                                                                      "exception-domain"),
    field<&MacOsSettings::license, any>("license"),
    field<&MacOsSettings::signing_identity, nullable<schema::string>>("signingIdentity",
                                                                      "signing-identity"),
    field<&MacOsSettings::provider_short_name, nullable<schema::string>>("providerShortName",
                                                                         "provider-short-name"),
    field<&MacOsSettings::entitlements, nullable<schema::string>>("entitlements"),
};
constexpr RecordSchema<MacOsSettings> MACOS{"the macOS package settings", MACOS_FIELDS};

// The key "template" fills template_path because `template` is a reserved word in C++ and cannot
// name a member.
constexpr Field WIX_FIELDS[] = {
    field<&WixSettings::language, wix_language>("language"),
    field<&WixSettings::template_path, any>("template"),
    field<&WixSettings::fragment_paths, any>("fragmentPaths", "fragment-paths"),
    field<&WixSettings::component_group_refs, any>("componentGroupRefs", "component-group-refs"),
    field<&WixSettings::component_refs, any>("componentRefs", "component-refs"),
    field<&WixSettings::feature_group_refs, any>("featureGroupRefs", "feature-group-refs"),
    field<&WixSettings::feature_refs, any>("featureRefs", "feature-refs"),
    field<&WixSettings::merge_refs, any>("mergeRefs", "merge-refs"),
    field<&WixSettings::skip_webview_install, any>("skipWebviewInstall", "skip-webview-install"),
    field<&WixSettings::license, any>("license"),
    field<&WixSettings::enable_elevated_update_task, any>("enableElevatedUpdateTask",
                                                          "enable-elevated-update-task"),
    field<&WixSettings::banner_path, any>("bannerPath", "banner-path"),
    field<&WixSettings::dialog_image_path, any>("dialogImagePath", "dialog-image-path"),
};
constexpr RecordSchema<WixSettings> WIX{"the installer-builder settings", WIX_FIELDS};

// "wix" is an optional record, so leaving it out differs from giving an empty object: the first
// leaves no WixSettings at all, the second gives one whose language is "en-US".
constexpr Field WINDOWS_INSTALLER_FIELDS[] = {
    field<&WindowsInstallerSettings::digest_algorithm, nullable<schema::string>>(
        "digestAlgorithm", "digest-algorithm"),
    field<&WindowsInstallerSettings::certificate_thumbprint, nullable<schema::string>>(
        "certificateThumbprint", "certificate-thumbprint"),
    field<&WindowsInstallerSettings::timestamp_url, nullable<schema::string>>("timestampUrl",
                                                                              "timestamp-url"),
    field<&WindowsInstallerSettings::tsp, any>("tsp"),
    field<&WindowsInstallerSettings::webview_install_mode, any>("webviewInstallMode",
                                                                "webview-install-mode"),
    field<&WindowsInstallerSettings::webview_fixed_runtime_path, any>("webviewFixedRuntimePath",
                                                                      "webview-fixed-runtime-path"),
    field<&WindowsInstallerSettings::allow_downgrades, any>("allowDowngrades", "allow-downgrades"),
    nullable_record_field<&WindowsInstallerSettings::wix, WIX>("wix"),
};
constexpr RecordSchema<WindowsInstallerSettings> WINDOWS_INSTALLER{"the Windows installer settings",
                                                                   WINDOWS_INSTALLER_FIELDS};

// "identifier" is the one required key, and the requirement belongs to the bundle object: a
// document without "bundle" is accepted and leaves the identifier empty. The "windows" key here
// holds the Windows installer's settings and is unrelated to the array of the same name in
// APP_FIELDS.
constexpr Field BUNDLE_FIELDS[] = {
    field<&BundleSettings::active, boolean>("active"),
    field<&BundleSettings::targets, bundle_targets>("targets"),
    required(field<&BundleSettings::identifier, schema::string>("identifier")),
    field<&BundleSettings::publisher, any>("publisher"),
    field<&BundleSettings::icon, array_of<schema::string>>("icon"),
    field<&BundleSettings::resources, nullable<array_of<schema::string>>>("resources"),
    field<&BundleSettings::copyright, nullable<schema::string>>("copyright"),
    field<&BundleSettings::category, nullable<schema::string>>("category"),
    field<&BundleSettings::short_description, nullable<schema::string>>("shortDescription",
                                                                        "short-description"),
    field<&BundleSettings::long_description, nullable<schema::string>>("longDescription",
                                                                       "long-description"),
    field<&BundleSettings::appimage, any>("appimage"),
    record_field<&BundleSettings::deb, DEB>("deb"),
    record_field<&BundleSettings::macos, MACOS>("macOS"),
    field<&BundleSettings::external_bin, nullable<array_of<schema::string>>>("externalBin",
                                                                             "external-bin"),
    record_field<&BundleSettings::windows, WINDOWS_INSTALLER>("windows"),
};
constexpr RecordSchema<BundleSettings> BUNDLE{"the bundle settings", BUNDLE_FIELDS};

// The order of the entries in "windows" matters later, as main_window_entry picks the first. The
// nested records are named as template arguments and so have to be defined above this table.
constexpr Field APP_FIELDS[] = {
    field<&AppSection::pattern, any>("pattern"),
    record_array_field<&AppSection::windows, WINDOW_ENTRY>("windows"),
    field<&AppSection::cli, any>("cli"),
    record_field<&AppSection::bundle, BUNDLE>("bundle"),
    record_field<&AppSection::allowlist, ALLOWLIST>("allowlist"),
    record_field<&AppSection::security, SECURITY>("security"),
    record_field<&AppSection::updater, UPDATER>("updater"),
    field<&AppSection::system_tray, any>("systemTray", "system-tray"),
    field<&AppSection::macos_private_api, any>("macOSPrivateApi", "macos-private-api"),
};
constexpr RecordSchema<AppSection> APP{"the application section", APP_FIELDS};

// Differs from BUILD_HOOK_FIELDS only by "wait", although both fill a HookScript.
constexpr Field DEV_HOOK_FIELDS[] = {
    required(field<&HookScript::script, schema::string>("script")),
    field<&HookScript::cwd, nullable<schema::string>>("cwd"),
    field<&HookScript::wait, boolean>("wait"),
};
constexpr RecordSchema<HookScript> DEV_HOOK{"a hook command", DEV_HOOK_FIELDS, UnknownKeys::Skip};

constexpr Field BUILD_HOOK_FIELDS[] = {
    required(field<&HookScript::script, schema::string>("script")),
    field<&HookScript::cwd, nullable<schema::string>>("cwd"),
};
// Unknown keys are skipped, so a "wait" in a build hook is passed over and HookScript::wait stays
// false, whatever value the document gives it.
constexpr RecordSchema<HookScript> BUILD_HOOK{"a hook command", BUILD_HOOK_FIELDS,
                                              UnknownKeys::Skip};

// The two hook keys use the same converter with different records, so exchanging DEV_HOOK and
// BUILD_HOOK would still compile but would move "wait" to the wrong hook. "withGlobalScript" is
// listed in one spelling only, unlike the other keys of several words.
constexpr Field BUILD_FIELDS[] = {
    field<&BuildSection::runner, any>("runner"),
    field<&BuildSection::dev_path, app_location>("devPath", "dev-path"),
    field<&BuildSection::dist_dir, app_location>("distDir", "dist-dir"),
    field<&BuildSection::before_dev_command, hook_command<DEV_HOOK>>("beforeDevCommand",
                                                                     "before-dev-command"),
    field<&BuildSection::before_build_command, hook_command<BUILD_HOOK>>("beforeBuildCommand",
                                                                         "before-build-command"),
    field<&BuildSection::before_bundle_command, any>("beforeBundleCommand",
                                                     "before-bundle-command"),
    field<&BuildSection::features, any>("features"),
    field<&BuildSection::with_global_script, boolean>("withGlobalScript"),
};
constexpr RecordSchema<BuildSection> BUILD{"the build section", BUILD_FIELDS};

constexpr Field PACKAGE_FIELDS[] = {
    field<&PackageSection::product_name, nullable<schema::string>>("productName", "product-name"),
    // Checked by parse_config's version check once the document is read.
    field<&PackageSection::version, nullable<schema::string>>("version"),
};
constexpr RecordSchema<PackageSection> PACKAGE{"the package section", PACKAGE_FIELDS};

// The top of the schema, which parse_config hands to read_record. Values under "plugins" are kept
// by name as plain JSON, so a mistake inside one is not reported here.
constexpr Field APP_CONFIG_FIELDS[] = {
    field<&AppConfig::schema, nullable<schema::string>>("$schema"),
    record_field<&AppConfig::package, PACKAGE>("package"),
    record_field<&AppConfig::app, APP>("app"),
    record_field<&AppConfig::build, BUILD>("build"),
    field<&AppConfig::plugins, map_of<any>>("plugins"),
};
constexpr RecordSchema<AppConfig> APP_CONFIG{"the configuration", APP_CONFIG_FIELDS};

ConfigError at(std::string_view document, std::string message, std::size_t offset) {
  const json::Position position = json::position_at(document, offset);
  return {std::move(message), position.line, position.column};
}

// Returns the first member with this key, or null when there is none, as for a value that is not
// an object. The pointer refers into `object` and is valid only as long as that tree is.
const json::Value* member(const json::Value& object, std::string_view key) {
  const auto found = std::ranges::find(object.members, key, &json::Member::key);
  return found == object.members.end() ? nullptr : &found->value;
}

// Where the "version" text starts; the document has been read, so it is there.
std::size_t version_offset(const json::Value& tree) {
  // Both lookups are dereferenced unchecked, so this may be called only when
  // config.package.version holds a value, which comes from these two keys. It searches for one
  // spelling of each, matching the tables above; a second spelling added there would make the
  // lookup return null.
  return member(*member(tree, "package"), "version")->offset;
}

}  // namespace

// Works in three stages, each needing the one before: text to JSON tree, tree to AppConfig through
// the schema, then the version check. The first failure ends the work and is returned with its
// position in `document`. `check_version` gives either the canonical text or a message, and is not
// called when the document has no version.
std::expected<AppConfig, ConfigError> parse_config(std::string_view document,
                                                   const VersionCheck& check_version) {
  // The tree is kept after the record is read, because version_offset still needs it to place a
  // version error.
  auto tree = json::parse(document);
  if (!tree) return std::unexpected(at(document, tree.error().message, tree.error().offset));
  auto config = read_record(APP_CONFIG, *tree);
  if (!config) return std::unexpected(at(document, config.error().message, config.error().offset));
  // A reference, so that the assignment below changes the configuration itself rather than a copy.
  if (auto& version = config->package.version) {
    auto canonical = check_version(*version);
    if (!canonical) {
      // The check's error is only a message and knows nothing of the document, so the position is
      // looked up in the tree.
      return std::unexpected(at(document, std::move(canonical.error()), version_offset(*tree)));
    }
    // From here on the field holds what the check returned instead of the document's own text,
    // which may differ, for instance when the document names a version file.
    version = std::move(*canonical);
  }
  // The value is moved out because `config` has another error type than this function's result and
  // cannot be returned as it is; moving spares a copy of all the settings.
  return std::move(*config);
}

// The window a document gets when it describes none, with the same values as an entry whose keys
// are all left out.
WindowEntry default_window_entry() { return WindowEntry{}; }

// Returns a copy, so the caller may change it without touching `config`. An omitted "windows" key
// and an empty array both lead to the default entry; the test also guards front(), which is
// undefined on an empty vector. Entries after the first are ignored here.
WindowEntry main_window_entry(const AppConfig& config) {
  if (config.app.windows.empty()) return default_window_entry();
  return config.app.windows.front();
}

}  // namespace quillmere::config
