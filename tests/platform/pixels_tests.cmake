add_executable(pixels_tests surface_test.cpp text_test.cpp icon_test.cpp)
target_link_libraries(pixels_tests PRIVATE platform_pixels GTest::gtest_main)
gtest_discover_tests(pixels_tests PROPERTIES LABELS unit ENVIRONMENT "SDL_VIDEODRIVER=dummy")
