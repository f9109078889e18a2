// Quillmere: the notes web application as a desktop program. It takes no
// arguments; everything it needs is compiled in.
#include <string>

#include "app/startup.hpp"
#include "quillmere/assets.hpp"

int main() {
  using namespace quillmere;
  // The document's identifier: its own running instance, desktop entry and
  // website data folder.
  const app::StartupOptions options{
      .loop = {.application_id = std::string(assets::APPLICATION_ID)}};
  return app::report_startup_stop(app::start_up(assets::EMBEDDED_CONFIG, options));
}
