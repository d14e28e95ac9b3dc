#pragma once
// The embedded pictures, by their lookup names.

#include <string_view>

#include "platform/surface.h"

namespace ui {

platform::Surface Picture(std::string_view name);

}  // namespace ui
