// How making the product's files from the document fails.
#pragma once

#include <expected>
#include <string>
#include <utility>

namespace quillmere::package {

struct PackageError {
  std::string message;
};

// The failed outcome of a package step: `return fail("...");`.
inline std::unexpected<PackageError> fail(std::string message) {
  return std::unexpected(PackageError{std::move(message)});
}

}  // namespace quillmere::package
