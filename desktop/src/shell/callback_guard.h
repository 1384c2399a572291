#pragma once

#include <cstdio>
#include <exception>
#include <type_traits>
#include <utility>

namespace qv::shell {

// Runs the body of a callback from GTK, WebKit or GIO. An exception must not unwind through
// their C frames (that ends the program), so whatever our code throws stops here: the callback
// gives `fallback` and the program goes on.
template <typename R, typename Body>
R guarded(const char* where, R fallback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "Quorvane: %s: %s\n", where, failure.what());
  } catch (...) {
    std::fprintf(stderr, "Quorvane: %s: an unknown failure\n", where);
  }
  return fallback;
}

template <typename Body>
void guarded(const char* where, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "Quorvane: %s: %s\n", where, failure.what());
  } catch (...) {
    std::fprintf(stderr, "Quorvane: %s: an unknown failure\n", where);
  }
}

}  // namespace qv::shell
