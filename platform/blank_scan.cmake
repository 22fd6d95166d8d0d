# REALCHECK_BLANK_SCAN_SOURCE: the blank scan that skips to the end of a huge
# output file. On x86-64 with GCC or Clang it picks AVX2 at run time;
# everywhere else the portable scan, which compilers vectorise for the
# target's baseline. Shared by the platform layer and the fuzz targets'
# platform of files in memory.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/x86_64.cmake)
if(REALCHECK_X86_64 AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  set(REALCHECK_BLANK_SCAN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/blank_scan_x86_64.cc)
else()
  set(REALCHECK_BLANK_SCAN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/blank_scan_portable.cc)
endif()

# REALCHECK_BLANK_SCAN_CHOICE: the same choice made by the preprocessor, as
# the condition for the x86-64 scan, then the two sources. The single-header
# form (cmake/single_header) holds both, so that one header serves every
# processor.
set(REALCHECK_BLANK_SCAN_CHOICE "defined(__x86_64__) && defined(__GNUC__)"
    ${CMAKE_CURRENT_LIST_DIR}/blank_scan_x86_64.cc ${CMAKE_CURRENT_LIST_DIR}/blank_scan_portable.cc)
