#pragma once
// Waiting for a condition on a shared, noisy machine: poll it, with a
// generous limit, never a fixed pause.

#include <chrono>
#include <thread>

namespace e2e {

inline constexpr std::chrono::seconds kPatience{25};

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = kPatience,
             std::chrono::milliseconds poll = std::chrono::milliseconds(15)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(poll);
  }
}

// Like WaitFor, for a lookup: the first value the probe finds.
template <typename Probe>
auto WaitForValue(Probe probe, std::chrono::milliseconds limit = kPatience,
                  std::chrono::milliseconds poll = std::chrono::milliseconds(15)) -> decltype(probe()) {
  decltype(probe()) found{};
  WaitFor([&] { return static_cast<bool>(found = probe()); }, limit, poll);
  return found;
}

}  // namespace e2e
