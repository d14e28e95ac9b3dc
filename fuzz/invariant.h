#pragma once
// What must hold for every input, checked by the fuzz targets. A broken
// invariant aborts, so libFuzzer keeps the input as a finding.

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzzing
