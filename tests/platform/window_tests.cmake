# Windows, controls and the event loop, on SDL's dummy video driver.
add_executable(window_tests controllers_test.cpp controls_test.cpp window_test.cpp zoom_test.cpp)
target_link_libraries(window_tests PRIVATE platform GTest::gtest_main)
gtest_discover_tests(window_tests
  PROPERTIES LABELS unit ENVIRONMENT "SDL_VIDEODRIVER=dummy" TIMEOUT 60
  DISCOVERY_TIMEOUT 30)
