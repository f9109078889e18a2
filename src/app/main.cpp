// Quillmere: the notes web application as a desktop program. Everything it
// needs is compiled in; the command line only asks for its help or version.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.hpp"
#include "command_line/command_line.hpp"
#include "quillmere/assets.hpp"
#include "text/translation.hpp"

namespace {

// The catalogues are installed beside the program, PREFIX/share/locale for
// PREFIX/bin/PROGRAM, wherever the prefix is (a package's root, or
// `cmake --install --prefix`).
std::filesystem::path installed_locale_folder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return QUILLMERE_INSTALLED_LOCALE_DIR;
  return program.parent_path() / QUILLMERE_LOCALE_DIR_FROM_PROGRAM;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillmere;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const command_line::Product product{
      .name = assets::PRODUCT_NAME, .version = assets::VERSION, .program = assets::PROGRAM_NAME};
  if (const auto answer = command_line::answer(arguments, product)) {
    auto& stream = answer->stream == command_line::Stream::StandardOutput ? std::cout : std::cerr;
    stream << answer->text << std::flush;
    return answer->exit_status;
  }
  text::start_translations(std::string(assets::PROGRAM_NAME), installed_locale_folder());
  // The document's identifier: its own running instance, desktop entry and
  // website data folder.
  const app::StartupOptions options{
      .loop = {.application_id = std::string(assets::APPLICATION_ID)}};
  return app::report_startup_stop(app::start_up(assets::EMBEDDED_CONFIG, options));
}
