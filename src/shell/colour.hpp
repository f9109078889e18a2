// A colour as CSS and the toolkits give it: sRGB channels and alpha from 0 to 1.
#pragma once

namespace quillmere::shell {

struct Colour {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
  bool operator==(const Colour&) const = default;
};

}  // namespace quillmere::shell
