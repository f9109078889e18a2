/*
 * Reads the configuration document for a build step and writes the step's files, with failures
 * carried as exceptions. read_document returns the settings together with the paths behind them,
 * in the form write_depfile takes as inputs. The depfile itself goes out through write_file.
 * run_build_step is the outer frame that turns StepFailure and filesystem errors into a message
 * and exit status 1; other exceptions pass through it.
 */
#include "package/build_step.hpp"

#include <fstream>
#include <iostream>

#include "config/parse_config.hpp"
#include "text/read_file.hpp"

namespace quillmere::package {
namespace {

namespace fs = std::filesystem;

// Ninja's depfile syntax: spaces in paths are escaped.
std::string depfile_path(const fs::path& path) {
  std::string out;
  for (char c : path.string()) {
    if (c == ' ' || c == '#') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

ReadDocument read_document(const fs::path& path, const fs::path& base) {
  const std::string document = read_or_fail(path);
  std::vector<fs::path> inputs{path};
  auto config = config::parse_config(document, [&](std::string_view text) {
    // When version_file gives no path, the document stays the sole input.
    if (auto file = config::version_file(text, base)) inputs.push_back(std::move(*file));
    return config::check_version_value(text, base);
  });
  if (!config) throw StepFailure{"failed to parse windows config: " + config.error().debug_text()};
  return {std::move(*config), std::move(inputs)};
}

std::string read_or_fail(const fs::path& path) {
  auto text = text::read_file(path);
  if (!text) throw StepFailure{path.string() + ": cannot read"};
  return std::move(*text);
}

void write_file(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The flush brings out errors that buffering would delay until the destructor, which cannot
  // report them. A failed open ends here too, because writing to a failed stream fails.
  if (!(out.write(text.data(), static_cast<std::streamsize>(text.size())) && out.flush())) {
    throw StepFailure{path.string() + ": cannot write"};
  }
}

void write_depfile(const fs::path& path, const fs::path& target,
                   const std::vector<fs::path>& inputs) {
  std::string depfile = depfile_path(target) + ":";
  for (const fs::path& input : inputs) depfile += " " + depfile_path(fs::absolute(input));
  write_file(path, depfile + "\n");
}

int run_build_step(std::string_view document, const std::function<void()>& step) {
  try {
    step();
  } catch (const StepFailure& failure) {
    std::cerr << document << ": " << failure.message << '\n';
    return 1;
  } catch (const fs::filesystem_error& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace quillmere::package
