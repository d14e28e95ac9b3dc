# Surfaces, text and the icon reader: the pixel half of the platform layer.
add_library(platform_pixels STATIC surface.cpp text.cpp font_faces.cpp glyph_ink.cpp icon.cpp)
target_include_directories(platform_pixels PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(platform_pixels PUBLIC PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::FONTCONFIG PRIVATE unicode)
