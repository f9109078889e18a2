// Preloaded into the program by `benchmarks/wrapbench.sh phases`: writes the
// wall-clock time of each start-up step it sees to the file named by
// STARTUP_MARKS_FILE, one "NAME MICROSECONDS" line per mark. It wraps the
// toolkit and engine calls that open each step and forwards every call
// unchanged, so the program under test is the release program itself.
#include <dlfcn.h>
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

void mark(const char* name) {
  static std::FILE* file = [] {
    const char* path = std::getenv("STARTUP_MARKS_FILE");
    return path ? std::fopen(path, "a") : nullptr;
  }();
  if (!file) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(file, "%s %lld\n", name,
               static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
  std::fflush(file);
}

template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Runs once every shared library is loaded and before main. The engine's
// helper processes are not measured, so they do not inherit the preload.
[[gnu::constructor]] void libraries_loaded() {
  mark("libraries_loaded");
  unsetenv("LD_PRELOAD");
}

}  // namespace

EXPORTED gboolean gtk_init_check() {
  static const auto real = next<gboolean (*)()>("gtk_init_check");
  mark("gtk_init");
  const gboolean result = real();
  mark("gtk_init_done");
  return result;
}

EXPORTED gboolean g_application_register(GApplication* application, GCancellable* cancellable,
                                         GError** error) {
  static const auto real =
      next<gboolean (*)(GApplication*, GCancellable*, GError**)>("g_application_register");
  mark("register");
  const gboolean result = real(application, cancellable, error);
  mark("register_done");
  return result;
}

EXPORTED GtkWidget* gtk_window_new() {
  static const auto real = next<GtkWidget* (*)()>("gtk_window_new");
  mark("window");
  return real();
}

EXPORTED WebKitNetworkSession* webkit_network_session_new(const char* data_directory,
                                                          const char* cache_directory) {
  static const auto real =
      next<WebKitNetworkSession* (*)(const char*, const char*)>("webkit_network_session_new");
  mark("web_view");
  return real(data_directory, cache_directory);
}

EXPORTED void webkit_web_view_load_uri(WebKitWebView* view, const char* uri) {
  static const auto real = next<void (*)(WebKitWebView*, const char*)>("webkit_web_view_load_uri");
  mark("load_uri");
  real(view, uri);
}

EXPORTED GSubprocess* g_subprocess_launcher_spawnv(GSubprocessLauncher* launcher,
                                                   const gchar* const* argv, GError** error) {
  static const auto real =
      next<GSubprocess* (*)(GSubprocessLauncher*, const gchar* const*, GError**)>(
          "g_subprocess_launcher_spawnv");
  for (const gchar* const* arg = argv; *arg; ++arg) {
    if (std::strstr(*arg, "WebKitWebProcess")) {
      mark("spawn_web_process");
    } else if (std::strstr(*arg, "WebKitNetworkProcess")) {
      mark("spawn_network_process");
    }
  }
  return real(launcher, argv, error);
}

EXPORTED void gtk_window_present(GtkWindow* window) {
  static const auto real = next<void (*)(GtkWindow*)>("gtk_window_present");
  mark("present");
  real(window);
}

EXPORTED int g_application_run(GApplication* application, int argc, char** argv) {
  static const auto real = next<int (*)(GApplication*, int, char**)>("g_application_run");
  mark("event_loop");
  return real(application, argc, argv);
}

EXPORTED void webkit_web_view_evaluate_javascript(WebKitWebView* view, const char* script,
                                                  gssize length, const char* world,
                                                  const char* source, GCancellable* cancellable,
                                                  GAsyncReadyCallback callback, gpointer data) {
  static const auto real =
      next<void (*)(WebKitWebView*, const char*, gssize, const char*, const char*, GCancellable*,
                    GAsyncReadyCallback, gpointer)>("webkit_web_view_evaluate_javascript");
  mark("evaluate_javascript");
  real(view, script, length, world, source, cancellable, callback, data);
  mark("evaluate_javascript_done");
}
