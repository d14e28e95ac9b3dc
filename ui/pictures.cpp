/*
 * Looks up an embedded picture by name and decodes it as BMP.
 */
#include "ui/pictures.h"

#include "assets/assets.h"

namespace ui {

platform::Surface Picture(std::string_view name) { return platform::Surface::FromBmp(assets::Find(name)); }

}  // namespace ui
