#pragma once
// The pictures and recordings carried inside the executable.

#include <cstdint>
#include <span>
#include <string_view>

namespace assets {

// The bytes of the embedded file listed under `name` in assets/CMakeLists.txt
// (its lookup name, such as "komasrc" or "XS"). Throws for an unknown name.
std::span<const std::uint8_t> Find(std::string_view name);

// Gives the memory of the embedded bytes back to the system once they have
// been decoded; a later Find still works (the pages are read in again).
void ReleasePages();

}  // namespace assets
