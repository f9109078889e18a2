// A real page: its script posts on the channel as any page's would, and the
// view loads it as a data: address.
#include <cctype>
#include <cstdio>
#include <string>

#include "page.hpp"

namespace quillmere::platform::conformance {
namespace {

// A JavaScript expression for `units`, runs of one unit written once.
std::string string_expression(const std::u16string& units) {
  std::string expression = "''";
  for (std::size_t start = 0; start < units.size();) {
    std::size_t end = start;
    while (end < units.size() && units[end] == units[start]) ++end;
    char run[32];
    std::snprintf(run, sizeof run, "+'\\u%04x'.repeat(%zu)", static_cast<unsigned>(units[start]),
                  end - start);
    expression += run;
    start = end;
  }
  return expression;
}

std::string percent_encoded(const std::string& text) {
  std::string encoded;
  for (unsigned char c : text) {
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02X", c);
    encoded += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string(escape);
  }
  return encoded;
}

}  // namespace

WebView create_view_whose_page_posts(WebEngine& engine, NativeWindow& window,
                                     const std::vector<PagePost>& posts, MessageSink sink) {
  std::string script = "const channel = window.webkit.messageHandlers.ipc;";
  for (const PagePost& post : posts) {
    script += "channel.postMessage(" + (post ? string_expression(*post) : "42") + ");";
  }
  const std::string page = "<!doctype html><script>" + script + "</script>";
  WebViewSettings settings;
  settings.start_address = "data:text/html," + percent_encoded(page);
  return create_web_view(engine, window, settings, {}, std::move(sink));
}

}  // namespace quillmere::platform::conformance
