// What the injected page script costs per document: a WebKitGTK view loads a generated page of
// a few thousand nodes again and again, with and without the script, and the page reports
// performance.now() marks taken right before and after the script, at document start and
// around its "DOMContentLoaded" work. Needs an X display and no desktop portal; after a
// release build, from the project root:
//   xvfb-run -a env GTK_A11Y=none DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent BENCH
// with BENCH = build/release/benchmarks/gtk/page_script/quillmere_page_script_bench.
// Times are milliseconds per document: "script_ms" is the script's own time (evaluation plus
// its listener), the iteration time is document start to the end of that listener, and
// "layout_ms" is the first style and layout after it, where the added rules are matched.
// performance.now() counts whole milliseconds in these pages, so one document's script_ms is
// 0, 1 or 2; its mean over the many documents is the figure (the marks fall at random within
// a millisecond, so rounding cancels out).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quillmere/assets.hpp"
#include "quillmere/page_script_marks.hpp"

namespace quillmere::bench {
namespace {

struct DocumentMarks {
  double start = 0;
  double evaluated = 0;
  double loaded_start = 0;
  double loaded_end = 0;
  double laid_out = 0;
  double nodes = 0;
};

// A page like the ones the program shows: many small sections, a few of them matching the
// script's style rules.
std::string generated_page(int sections) {
  std::string html = "<!doctype html><html><head><title>bench</title></head><body>";
  html += "<div id=\"Wrapper\"><div id=\"Main\">";
  for (int i = 0; i < sections; ++i) {
    const std::string n = std::to_string(i);
    html += i % 50 == 0 ? "<section class=\"box copyright\">" : "<section class=\"box\">";
    html += "<h2>Section " + n + "</h2><p>Some <b>text</b> with <a href=\"#s" + n +
            "\">a link</a> and <span class=\"note\">a note</span>.</p><ul><li>one</li>"
            "<li>two</li><li>three</li></ul></section>";
  }
  html += "</div></div></body></html>";
  return html;
}

double number_property(JSCValue* object, const char* name) {
  JSCValue* value = jsc_value_object_get_property(object, name);
  const double number = jsc_value_to_double(value);
  g_object_unref(value);
  return number;
}

// One view in its own window, with the marks around the page script or around nothing.
class MarkedView {
 public:
  explicit MarkedView(bool with_page_script) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-received::marks", G_CALLBACK(on_marks), this);
    webkit_user_content_manager_register_script_message_handler(content, "marks", nullptr);
    add_script(content, assets::IPC_SHIM);
    add_script(content, assets::PAGE_SCRIPT_MARKS_BEFORE);
    if (with_page_script) add_script(content, assets::PAGE_SCRIPT);
    add_script(content, assets::PAGE_SCRIPT_MARKS_AFTER);

    WebKitNetworkSession* session = webkit_network_session_new_ephemeral();
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session,
                                              "user-content-manager", content, nullptr));
    g_object_unref(session);
    g_object_unref(content);
    view_ = WEBKIT_WEB_VIEW(view);
    window_ = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window_), 1300, 828);
    gtk_window_set_child(GTK_WINDOW(window_), view);
    gtk_window_present(GTK_WINDOW(window_));
  }
  MarkedView(const MarkedView&) = delete;
  MarkedView& operator=(const MarkedView&) = delete;
  ~MarkedView() { gtk_window_destroy(GTK_WINDOW(window_)); }

  // Loads the page as a new document and waits for its marks.
  std::optional<DocumentMarks> load(const std::string& html) {
    marks_.reset();
    webkit_web_view_load_html(view_, html.c_str(), "http://bench.localhost/");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!marks_ && std::chrono::steady_clock::now() < deadline) {
      g_main_context_iteration(nullptr, TRUE);
    }
    return marks_;
  }

 private:
  static void add_script(WebKitUserContentManager* content, std::string_view source) {
    const std::string text(source);
    WebKitUserScript* script =
        webkit_user_script_new(text.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }

  static void on_marks(WebKitUserContentManager*, JSCValue* marks, gpointer self) {
    static_cast<MarkedView*>(self)->marks_ =
        DocumentMarks{number_property(marks, "start"),       number_property(marks, "evaluated"),
                      number_property(marks, "loadedStart"), number_property(marks, "loadedEnd"),
                      number_property(marks, "laidOut"),     number_property(marks, "nodes")};
  }

  GtkWidget* window_;
  WebKitWebView* view_;
  std::optional<DocumentMarks> marks_;
};

void document_cost(benchmark::State& state, MarkedView* view, const std::string* page) {
  double script_ms = 0;
  double layout_ms = 0;
  double nodes = 0;
  for (auto _ : state) {
    const auto marks = view->load(*page);
    if (!marks) {
      state.SkipWithError("the page sent no marks");
      return;
    }
    state.SetIterationTime((marks->loaded_end - marks->start) / 1000.0);
    script_ms += (marks->evaluated - marks->start) + (marks->loaded_end - marks->loaded_start);
    layout_ms += marks->laid_out - marks->loaded_end;
    nodes = marks->nodes;
  }
  state.counters["script_ms"] = benchmark::Counter(script_ms, benchmark::Counter::kAvgIterations);
  state.counters["layout_ms"] = benchmark::Counter(layout_ms, benchmark::Counter::kAvgIterations);
  state.counters["nodes"] = nodes;
}

double minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

double maximum(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

}  // namespace
}  // namespace quillmere::bench

int main(int argc, char** argv) {
  using namespace quillmere::bench;
  benchmark::Initialize(&argc, argv);
  gtk_init();
  const std::string page = generated_page(400);
  MarkedView with_script(true);
  MarkedView without_script(false);
  // A view's first document also pays for starting its web process.
  with_script.load(page);
  without_script.load(page);
  for (auto [name, view] : {std::pair{"document/with_page_script", &with_script},
                            std::pair{"document/without_page_script", &without_script}}) {
    benchmark::RegisterBenchmark(name, document_cost, view, &page)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(200)
        ->ComputeStatistics("min", minimum)
        ->ComputeStatistics("max", maximum)
        ->ReportAggregatesOnly(true);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
