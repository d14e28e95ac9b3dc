# The fuzz build: only the readers of outside and embedded data, their
# libraries and one libFuzzer target each, compiled by clang with
# AddressSanitizer and UndefinedBehaviorSanitizer. Configure it in a build
# directory of its own with CC=clang CXX=clang++ (`make fuzz` does).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "GLOOMTIDE_FUZZ needs clang's libFuzzer: configure with CXX=clang++")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
enable_testing()

# Only what the targets link is built.
add_subdirectory(unicode EXCLUDE_FROM_ALL)
add_subdirectory(assets EXCLUDE_FROM_ALL)
add_subdirectory(platform EXCLUDE_FROM_ALL)
add_subdirectory(sound EXCLUDE_FROM_ALL)
add_subdirectory(scores EXCLUDE_FROM_ALL)
add_subdirectory(fuzz)
