// Quillmere: the notes web application as a desktop program. It takes no
// arguments; everything it needs is compiled in.
#include "app/startup.hpp"
#include "quillmere/assets.hpp"

int main() {
  using namespace quillmere;
  const app::StartupOptions options{.loop = {.application_id = "org.quillmere.Quillmere"}};
  return app::report_startup_stop(app::start_up(assets::EMBEDDED_CONFIG, options));
}
