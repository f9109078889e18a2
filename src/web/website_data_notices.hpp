// What the user is told about the website-data folders at start-up, once:
// one line on standard error and the program's own page in the view.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "storage/damaged_stores.hpp"
#include "storage/free_space.hpp"
#include "text/translation.hpp"

namespace quillmere::web {

struct WebsiteDataNotice {
  std::string log_line;
  std::string headline;
  // The folder the page is about.
  std::string subject;
  std::string reason;
};

// Stores found damaged in `data_folder`; `damaged` is not empty.
WebsiteDataNotice damaged_stores_notice(const std::filesystem::path& data_folder,
                                        std::span<const storage::DamagedStore> damaged);

WebsiteDataNotice low_space_notice(const storage::LowSpace& low);

// What was lost, for people: "cookies and the stored data of
// https://notes.example", each only once.
std::string lost_data_text(std::span<const storage::DamagedStore> damaged);

// `bytes` in SI units, as desktops show sizes: "850 bytes", "1.2 MB".
std::string size_text(std::uintmax_t bytes, text::Reader reader = text::Reader::Person);

}  // namespace quillmere::web
