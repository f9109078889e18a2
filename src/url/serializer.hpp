// URL Standard 4.5, "URL serializing".
#pragma once

#include <string>

#include "url/url.hpp"

namespace quillmere::url::detail {

// "URL path serializer".
std::string serialize_path(const UrlRecord& url);
// "URL serializer" (fragment included).
std::string serialize(const UrlRecord& url);

}  // namespace quillmere::url::detail
