// Quillmere: the notes web application as a desktop program. Everything it
// needs is compiled in; the command line only asks for its help or version.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.hpp"
#include "command_line/command_line.hpp"
#include "quillmere/assets.hpp"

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
  // The document's identifier: its own running instance, desktop entry and
  // website data folder.
  const app::StartupOptions options{
      .loop = {.application_id = std::string(assets::APPLICATION_ID)}};
  return app::report_startup_stop(app::start_up(assets::EMBEDDED_CONFIG, options));
}
