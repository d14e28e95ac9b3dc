# Windows, controls, the event loop and the timer (library platform). On X11
# the server's RENDER extension enlarges zoomed windows.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XRENDER REQUIRED IMPORTED_TARGET xrender)

add_library(platform
  auto_repeat.cpp
  control.cpp
  controllers.cpp
  edit_box.cpp
  event_loop.cpp
  flat_button.cpp
  keys.cpp
  label.cpp
  open_url.cpp
  screen_copy.cpp
  system.cpp
  termination.cpp
  tick_timer.cpp
  video.cpp
  window.cpp
  window_icon.cpp
  window_input.cpp
  window_manager.cpp
  x_render_screen.cpp
  zoom.cpp
)
target_include_directories(platform PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(platform PUBLIC platform_pixels PkgConfig::SDL2 PRIVATE unicode PkgConfig::X11 PkgConfig::XRENDER)
