// The parsed configuration document. Member initializers are the values of
// keys the document leaves out. Keys the program never reads and whose values
// nothing constrains are kept as any JSON value (json::Value).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "config/json_tree.hpp"
#include "config/window_address.hpp"
#include "config/window_entry.hpp"

namespace quillmere::config {

using JsonMap = std::map<std::string, json::Value>;

struct PackageSection {
  std::optional<std::string> product_name;
  std::optional<std::string> version;  // canonical Semantic Versioning text
};

struct AllowlistSettings {
  bool all = false;
  json::Value fs, window, shell, dialog, http, notification, global_shortcut, os, path, protocol,
      process, clipboard, app;
};

// A policy text, or directive names mapped to one source text or several.
using CspSources = std::variant<std::string, std::vector<std::string>>;
using Csp = std::variant<std::string, std::map<std::string, CspSources>>;

struct SecuritySettings {
  std::optional<Csp> csp;  // none: no content security policy
  json::Value dev_csp, freeze_prototype, dangerous_disable_asset_csp_modification;
};

struct UpdaterSettings {
  bool active = false;
  json::Value dialog;
  std::vector<std::string> endpoints;  // absolute https addresses
  std::optional<std::string> pubkey;   // required when active
  json::Value windows;
};

enum class BundleType : std::uint8_t { Deb, AppImage, Msi, App, Dmg, Updater };

struct DebSettings {
  std::optional<std::vector<std::string>> depends;
  std::map<std::string, std::string> files;
};

struct MacOsSettings {
  std::optional<std::vector<std::string>> frameworks;
  json::Value minimum_system_version;
  std::optional<std::string> exception_domain;
  json::Value license;
  std::optional<std::string> signing_identity;
  std::optional<std::string> provider_short_name;
  std::optional<std::string> entitlements;
};

// One language tag, several, or language tags mapped to their settings.
using WixLanguage = std::variant<std::string, std::vector<std::string>, JsonMap>;

struct WixSettings {
  WixLanguage language = std::string("en-US");
  json::Value template_path, fragment_paths, component_group_refs, component_refs,
      feature_group_refs, feature_refs, merge_refs, skip_webview_install, license,
      enable_elevated_update_task, banner_path, dialog_image_path;
};

struct WindowsInstallerSettings {
  std::optional<std::string> digest_algorithm;
  std::optional<std::string> certificate_thumbprint;
  std::optional<std::string> timestamp_url;
  json::Value tsp, webview_install_mode, webview_fixed_runtime_path, allow_downgrades;
  std::optional<WixSettings> wix;
};

struct BundleSettings {
  bool active = false;
  // "all" selects every type.
  std::vector<BundleType> targets{BundleType::Deb, BundleType::AppImage, BundleType::Msi,
                                  BundleType::App, BundleType::Dmg,      BundleType::Updater};
  std::string identifier;  // required whenever the object is present
  json::Value publisher;
  std::vector<std::string> icon;
  std::optional<std::vector<std::string>> resources;
  std::optional<std::string> copyright;
  std::optional<std::string> category;
  std::optional<std::string> short_description;
  std::optional<std::string> long_description;
  json::Value appimage;
  DebSettings deb;
  MacOsSettings macos;
  std::optional<std::vector<std::string>> external_bin;
  WindowsInstallerSettings windows;
};

struct AppSection {
  json::Value pattern;
  std::vector<WindowEntry> windows;
  json::Value cli;
  BundleSettings bundle;
  AllowlistSettings allowlist;
  SecuritySettings security;
  UpdaterSettings updater;
  json::Value system_tray;
  json::Value macos_private_api;
};

// An absolute address, one path (both held as a WindowAddress) or several paths.
using AppLocation = std::variant<WindowAddress, std::vector<std::string>>;

struct HookScript {
  std::string script;
  std::optional<std::string> cwd;
  bool wait = false;  // only the development hook has it

  friend bool operator==(const HookScript&, const HookScript&) = default;
};
// A command text or a hook-command object.
using HookCommand = std::variant<std::string, HookScript>;

inline constexpr std::string_view DEFAULT_DEV_PATH = "http://localhost:8080/";

struct BuildSection {
  json::Value runner;
  AppLocation dev_path = WindowAddress::from_text(DEFAULT_DEV_PATH);
  AppLocation dist_dir = WindowAddress::app_path("../dist");
  std::optional<HookCommand> before_dev_command;
  std::optional<HookCommand> before_build_command;
  json::Value before_bundle_command;
  json::Value features;
  bool with_global_script = false;
};

struct AppConfig {
  std::optional<std::string> schema;  // "$schema"
  PackageSection package;
  AppSection app;
  BuildSection build;
  JsonMap plugins;
};

}  // namespace quillmere::config
