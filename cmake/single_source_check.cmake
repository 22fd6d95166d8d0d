# realcheck_add_single_source_check(NAME [KIND kind] SOURCE)
#
# Builds a check kept in the single-source form of a problem package's
# validator directory (examples/packages/): its one .cc includes
# "realcheck_PROTOCOL.h", the framework in one header that
# realcheck-validator-dir writes beside it. Here it is built over the
# framework's libraries instead, in every protocol of its kind, as
# realcheck_add_check builds any check, so that the tests and the benchmarks
# run the packages' own checks in the sanitizer, valgrind and cross builds
# too. The source is copied into the build tree, away from a generated
# header a jury may have written beside it, and there its include finds a
# header that includes every public header of the framework; the protocol is
# the linked library's. For this tree only; nothing is installed.
include(${CMAKE_CURRENT_LIST_DIR}/realcheck_add_check.cmake)

function(realcheck_add_single_source_check name)
  cmake_parse_arguments(PARSE_ARGV 1 _single "" "KIND" "")
  list(LENGTH _single_UNPARSED_ARGUMENTS count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "realcheck_add_single_source_check(${name}) takes the check's one .cc")
  endif()
  set(source ${_single_UNPARSED_ARGUMENTS})
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
  file(STRINGS ${source} includes REGEX "^#include \"realcheck_[a-z_]+\\.h\"$")
  list(LENGTH includes count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${source} is not in the single-source form: it must include one realcheck_PROTOCOL.h")
  endif()
  string(REGEX REPLACE "^#include \"(realcheck_[a-z_]+\\.h)\"$" "\\1" header "${includes}")

  set(directory ${CMAKE_CURRENT_BINARY_DIR}/single_source/${name})
  cmake_path(GET source FILENAME source_name)
  configure_file(${source} ${directory}/${source_name} COPYONLY)
  file(GLOB public RELATIVE ${PROJECT_SOURCE_DIR}/framework/include CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/framework/include/realcheck/*.h)
  list(SORT public)
  set(text "// Every public header of the framework, in place of the one header of a validator directory.\n")
  string(APPEND text "#pragma once\n")
  foreach(public_header IN LISTS public)
    string(APPEND text "#include \"${public_header}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${directory}/${header} CONTENT "${text}" @ONLY)

  set(kind)
  if(_single_KIND)
    set(kind KIND ${_single_KIND})
  endif()
  realcheck_add_check(${name} ${kind} ${directory}/${source_name})
endfunction()
