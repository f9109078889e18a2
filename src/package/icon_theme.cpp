/*
 * Decides from an icon's path and contents which size directory of the theme it belongs in. The
 * extension picks the route: an SVG is accepted by name alone, while a PNG must show a valid
 * header, from which its pixel size is read. The scale in the file name then divides that size to
 * give the directory.
 */
#include "package/icon_theme.hpp"

#include <charconv>
#include <cstdint>

namespace quillmere::package {
namespace {

std::unexpected<PackageError> bad_icon(std::string_view path, std::string_view why) {
  return fail("icon " + std::string(path) + ": " + std::string(why));
}

std::string_view extension_of(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder, so "icons.d/app" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

std::uint32_t big_endian(std::string_view bytes) {
  std::uint32_t value = 0;
  // Without the cast, a byte from 0x80 up could be sign-extended and overwrite the higher bits.
  // The bytes 00 00 01 00 give 256.
  for (char c : bytes) value = (value << 8) | static_cast<unsigned char>(c);
  return value;
}

// "name@2x.png" -> 2; 1 without such a suffix.
std::uint32_t scale_of(std::string_view path) {
  std::string_view stem = path.substr(0, path.rfind('.'));
  const std::size_t at = stem.rfind('@');
  if (at == std::string_view::npos || !stem.ends_with('x')) return 1;
  // The "x" stands after the "@", so the length cannot go below zero; "@x" gives empty digits and
  // falls back to 1.
  const std::string_view digits = stem.substr(at + 1, stem.size() - at - 2);
  std::uint32_t scale = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), scale);
  return error == std::errc{} && end == digits.data() + digits.size() && scale > 0 ? scale : 1;
}

}  // namespace

bool is_other_platforms_icon(std::string_view path) {
  const std::string_view extension = extension_of(path);
  return extension == "icns" || extension == "ico";
}

std::expected<ThemeIcon, PackageError> theme_icon(std::string_view path,
                                                  std::string_view contents) {
  const std::string_view extension = extension_of(path);
  if (extension == "svg") return ThemeIcon{"scalable", "svg"};
  if (extension != "png") return bad_icon(path, "is none of .png, .svg, .icns or .ico");

  // PNG: the signature, then the IHDR chunk's length, type, width, height.
  constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
  // 24 bytes reach the end of the height field, so the substr calls below stay in range.
  if (contents.size() < 24 || !contents.starts_with(SIGNATURE) ||
      contents.substr(12, 4) != "IHDR") {
    return bad_icon(path, "is not a PNG image");
  }
  const std::uint32_t width = big_endian(contents.substr(16, 4));
  const std::uint32_t height = big_endian(contents.substr(20, 4));
  if (width != height || width == 0) return bad_icon(path, "is not square");
  const std::uint32_t scale = scale_of(path);
  // scale_of never returns 0, so the division is defined.
  if (width % scale != 0) return bad_icon(path, "has a size its scale does not divide");
  // 256 pixels at scale 2 give "128x128@2".
  std::string directory = std::to_string(width / scale) + "x" + std::to_string(height / scale);
  if (scale > 1) directory += "@" + std::to_string(scale);
  return ThemeIcon{std::move(directory), "png"};
}

}  // namespace quillmere::package
