# Script mode: writes a header that holds each file of ASSETS (a list of
# NAME=PATH pairs) as `inline constexpr std::string_view NAME`, byte for byte.
# Usage: cmake -DOUTPUT=out.hpp -DASSETS="A=a.txt;B=b.js" -P EmbedText.cmake
set(body "")
foreach(pair IN LISTS ASSETS)
  string(FIND "${pair}" "=" eq)
  string(SUBSTRING "${pair}" 0 ${eq} name)
  math(EXPR start "${eq} + 1")
  string(SUBSTRING "${pair}" ${start} -1 path)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body
    "inline constexpr char ${name}_BYTES[] = {${bytes}'\\0'};\n"
    "inline constexpr std::string_view ${name}{${name}_BYTES, ${size}};\n\n")
endforeach()
set(text "// Generated from src/assets by cmake/EmbedText.cmake; do not edit.\n#pragma once\n\n#include <string_view>\n\nnamespace quillmere::assets {\n\n${body}}  // namespace quillmere::assets\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
