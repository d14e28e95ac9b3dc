# The audio output, kept apart from the windows so that the sound library
# needs nothing of them.
add_library(platform_audio STATIC audio_device.cpp)
target_include_directories(platform_audio PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(platform_audio PUBLIC PkgConfig::SDL2)
