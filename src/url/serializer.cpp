#include "url/serializer.hpp"

namespace quillmere::url::detail {
namespace {

void append_path(const UrlRecord& url, std::string& out) {
  // 1. An opaque path is written as it is.
  if (url.opaque_path) {
    out += url.path.front();
    return;
  }
  // 2-3. Otherwise "/" before every segment.
  for (const auto& segment : url.path) {
    out += '/';
    out += segment;
  }
}

}  // namespace

std::string serialize_path(const UrlRecord& url) {
  std::string out;
  append_path(url, out);
  return out;
}

std::string serialize(const UrlRecord& url) {
  // 1. The scheme and ":".
  std::string out = url.scheme;
  out += ':';
  // 2. The authority, when there is a host.
  if (url.host) {
    out += "//";
    if (!url.username.empty() || !url.password.empty()) {
      out += url.username;
      if (!url.password.empty()) {
        out += ':';
        out += url.password;
      }
      out += '@';
    }
    out += *url.host;
    if (url.port) {
      out += ':';
      out += std::to_string(*url.port);
    }
  }
  // 3. "/." keeps a path that starts with an empty segment from being read
  // back as an authority.
  if (!url.host && !url.opaque_path && url.path.size() > 1 && url.path.front().empty()) {
    out += "/.";
  }
  // 4-6. Path, query and fragment.
  append_path(url, out);
  if (url.query) {
    out += '?';
    out += *url.query;
  }
  if (url.fragment) {
    out += '#';
    out += *url.fragment;
  }
  return out;
}

}  // namespace quillmere::url::detail
