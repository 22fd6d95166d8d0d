# GoogleTest for a cross build: the host's libgtest cannot link into target
# executables, so the library is compiled for the target from Debian's
# googletest source package, and the targets the tests link are named as
# find_package(GTest) names them.
set(REALCHECK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources built for cross builds")
if(NOT EXISTS "${REALCHECK_GOOGLETEST_SOURCE}/googletest/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest sources not found in ${REALCHECK_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${REALCHECK_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
# The project's warning options are for the project's own code.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
if(NOT TARGET GTest::gtest_main)  # newer GoogleTest releases define these names themselves
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# Tests are listed when ctest starts, not after each link: listing runs the
# test executable under the emulator, and at build time several would start
# it at once.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
