#pragma once
// The pictures and recordings carried inside the executable.

#include <cstdint>
#include <span>
#include <string_view>

namespace assets {

// The bytes of the embedded file listed under `name` in assets/CMakeLists.txt
// (its lookup name, such as "komasrc" or "XS"). Throws for an unknown name.
std::span<const std::uint8_t> Find(std::string_view name);

}  // namespace assets
