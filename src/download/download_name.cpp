#include "download/download_name.hpp"

#include <system_error>

namespace quillmere::download {

namespace {

constexpr std::string_view FALLBACK_NAME = "download";

// The length of the well-formed UTF-8 sequence that starts `text`, or 0
// (RFC 3629, section 4: no overlong forms, no surrogates, nothing above
// U+10FFFF).
std::size_t sequence_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// C0 controls and DEL; C1 controls are U+0080 to U+009F, encoded C2 80 to C2 9F.
bool is_control(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

bool is_trimmed(char c) { return c == '.' || c == ' '; }

// Where the extension begins: the last dot, or the one before ".tar".
std::size_t extension_start(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return name.size();
  const std::string_view stem = name.substr(0, dot);
  constexpr std::string_view TAR = ".tar";
  if (stem.size() > TAR.size() && stem.ends_with(TAR)) return dot - TAR.size();
  return dot;
}

// `text` cut to at most `bytes` bytes, never inside a UTF-8 sequence.
std::string_view cut(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// `stem` + `tail` + `extension` within MAX_FILE_NAME_BYTES, cutting the stem
// first; an extension too long to keep goes with it.
std::string joined(std::string_view stem, std::string_view tail, std::string_view extension) {
  if (tail.size() + extension.size() >= MAX_FILE_NAME_BYTES) {
    return std::string(
               cut(std::string(stem) + std::string(extension), MAX_FILE_NAME_BYTES - tail.size())) +
           std::string(tail);
  }
  std::string name(cut(stem, MAX_FILE_NAME_BYTES - tail.size() - extension.size()));
  while (!name.empty() && is_trimmed(name.back())) name.pop_back();
  return name + std::string(tail) + std::string(extension);
}

}  // namespace

std::string safe_file_name(std::string_view suggested) {
  std::string name;
  while (!suggested.empty()) {
    const std::size_t length = sequence_length(suggested);
    if (length == 0) {
      suggested.remove_prefix(1);
      continue;
    }
    const std::string_view character = suggested.substr(0, length);
    suggested.remove_prefix(length);
    if (is_control(character)) continue;
    if (character == "/" || character == "\\") {
      name += '_';
    } else {
      name += character;
    }
  }
  const std::size_t first = name.find_first_not_of(". ");
  if (first == std::string::npos) return std::string(FALLBACK_NAME);
  name.erase(0, first);
  while (is_trimmed(name.back())) name.pop_back();
  if (name.size() <= MAX_FILE_NAME_BYTES) return name;
  const std::size_t extension = extension_start(name);
  return joined(std::string_view(name).substr(0, extension), "",
                std::string_view(name).substr(extension));
}

std::string numbered_file_name(std::string_view name, unsigned n) {
  const std::size_t extension = extension_start(name);
  return joined(name.substr(0, extension), " (" + std::to_string(n) + ")", name.substr(extension));
}

std::filesystem::path free_download_path(const std::filesystem::path& folder,
                                         std::string_view suggested) {
  const std::string name = safe_file_name(suggested);
  std::filesystem::path path = folder / name;
  // A dangling link counts as taken: the engine would write through it. A
  // folder that cannot be read ends the search; the engine then reports it.
  const auto taken = [](const std::filesystem::path& candidate) {
    std::error_code error;
    return std::filesystem::symlink_status(candidate, error).type() !=
               std::filesystem::file_type::not_found &&
           !error;
  };
  for (unsigned n = 1; taken(path); ++n) path = folder / numbered_file_name(name, n);
  return path;
}

}  // namespace quillmere::download
