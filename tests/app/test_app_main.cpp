// The program's start-up on the configuration document named by the only
// argument. For window and web tests; never installed.
#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/startup.hpp"
#include "quillmere/assets.hpp"
#include "text/read_file.hpp"
#include "text/translation.hpp"

namespace {

using namespace quillmere;

// QUILLMERE_TEST_TRACE_MESSAGES=1: every page message is first printed as a
// "page message: <text>" line on standard output.
void trace_then_handle(shell::WindowControls& window, std::string message) {
  std::cout << "page message: " << message << std::endl;
  web::handle_page_message(window, std::move(message));
}

// QUILLMERE_TEST_PROXY=http://127.0.0.1:PORT: all web traffic goes through
// that proxy, so the test server can answer for any host name.
app::MainViewStartup main_view_startup() {
  app::MainViewStartup startup;
  if (const char* trace = std::getenv("QUILLMERE_TEST_TRACE_MESSAGES");
      trace && std::string_view(trace) == "1") {
    startup.page_message_handler = trace_then_handle;
  }
  if (const char* proxy = std::getenv("QUILLMERE_TEST_PROXY"); proxy && *proxy) {
    startup.network.http_proxy = proxy;
  }
  // QUILLMERE_TEST_MOCK_CAPTURE=1: the engine's stand-in camera and microphone.
  if (const char* mock = std::getenv("QUILLMERE_TEST_MOCK_CAPTURE");
      mock && std::string_view(mock) == "1") {
    startup.options.mock_capture_devices = true;
  }
  // QUILLMERE_TEST_WEB_MEMORY_LIMIT_MB=N: the web process's memory limit in
  // MiB, so a runaway page meets it soon. Anything but a positive number is
  // ignored.
  if (const char* limit = std::getenv("QUILLMERE_TEST_WEB_MEMORY_LIMIT_MB"); limit && *limit) {
    char* end = nullptr;
    const unsigned long mib = std::strtoul(limit, &end, 10);
    if (*end == '\0' && mib > 0 && mib <= UINT_MAX)
      startup.options.web_process_memory_limit_mib = mib;
  }
  return startup;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillmere;
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " CONFIG.json\n";
    return 2;
  }
  const auto document = text::read_file(argv[1]);
  if (!document) {
    std::cerr << "error: cannot read " << argv[1] << ": " << document.error() << '\n';
    return 2;
  }
  // The build tree's catalogues, so that the cases need no installation.
  text::start_translations(std::string(assets::PROGRAM_NAME), QUILLMERE_BUILD_LOCALE_DIR);
  // An id of its own, so it never meets the product. Each window test has a
  // session bus of its own, where a second launch meets the first one.
  const app::StartupOptions options{.loop = {.application_id = "org.quillmere.QuillmereTest"}};
  return app::report_startup_stop(app::start_up(*document, options, main_view_startup()));
}
