# The single-header form: for each protocol (cmake/realcheck_protocols.cmake)
# one header that holds the framework, the POSIX platform layer and the
# protocol, generated from the sources the protocol's library is built from
# (single_header.py follows their includes), and each standard check as a
# validator directory over it: the check's one .cc, which includes the
# header, and the header. A judging host compiles such a directory with its
# own plain command; it has no realcheck installed and runs no CMake.
#
#   build/single_header/realcheck_PROTOCOL.h
#   build/single_header/PROTOCOL/CHECK/{CHECK'S SOURCE.cc, realcheck_PROTOCOL.h}
#
# installed under share/realcheck/single-header/ with the command
# realcheck-validator-dir, which writes such a directory into a problem
# package, for a standard check or a jury's own.
#
# realcheck_single_header_program(OUT_PATH OUT_TARGET CHECK_TARGET PROTOCOL)
# builds the check that CHECK_TARGET is built from in PROTOCOL's single-header
# form with REALCHECK_SINGLE_HEADER_COMMAND, a judging host's command, for the
# tests (tests/end_to_end).
#
# POSIX only: a Windows build makes none of it.

include(GNUInstallDirs)

if(WIN32)
  set(REALCHECK_SINGLE_HEADER OFF)
  return()
endif()
option(REALCHECK_SINGLE_HEADER "Generate the single-header form of the framework and the standard checks (needs python3)" ON)
if(NOT REALCHECK_SINGLE_HEADER)
  return()
endif()

find_package(Python3 3.9 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(FATAL_ERROR "The single-header form of the framework is generated with python3, which was not found. "
                      "Install it (scripts/install-packages.sh python3, or apt-get install python3), "
                      "or configure with -DREALCHECK_SINGLE_HEADER=OFF to build without that form.")
endif()

set(REALCHECK_SINGLE_HEADER_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/single_header.py)
set(REALCHECK_SINGLE_HEADER_DIR ${PROJECT_BINARY_DIR}/single_header)
set(REALCHECK_SINGLE_HEADER_DEPFILES ${PROJECT_BINARY_DIR}/single_header_depfiles)
set(REALCHECK_SINGLE_HEADER_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/realcheck/single-header)

# The sources the build chooses one of by processor, both in the header with
# the preprocessor's condition.
include(${PROJECT_SOURCE_DIR}/platform/blank_scan.cmake)
set(_realcheck_single_header_choices --choice ${REALCHECK_BLANK_SCAN_CHOICE})

# _realcheck_target_sources(OUT TARGET): the target's C++ sources as
# absolute paths. The objects of another target among them (a check's own
# Linux runtime) are no part of the single-header form.
function(_realcheck_target_sources out target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(directory ${target} SOURCE_DIR)
  set(result)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<TARGET_OBJECTS:[^>]*>$")
      continue()
    elseif(source MATCHES "\\$<")
      message(FATAL_ERROR "${target}: the single-header form cannot follow the generated source ${source}")
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${directory} NORMALIZE)
    if(source MATCHES "\\.(cc|cpp|cxx)$")
      list(APPEND result ${source})
    elseif(NOT source MATCHES "\\.h$")
      message(FATAL_ERROR "${target}: the single-header form takes C++ sources and headers only, not ${source}")
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# _realcheck_library_sources(OUT TARGET): the sources a library is made of:
# those of the object libraries it links (the shared framework, the
# platform layer), each once and before the library's own.
function(_realcheck_library_sources out target)
  get_property(visited GLOBAL PROPERTY _REALCHECK_SINGLE_HEADER_VISITED)
  if(target IN_LIST visited)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _REALCHECK_SINGLE_HEADER_VISITED ${target})
  set(result)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(library IN LISTS libraries)
    string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" library "${library}")
    if(TARGET ${library})
      get_target_property(type ${library} TYPE)
      if(type STREQUAL "OBJECT_LIBRARY")
        _realcheck_library_sources(linked ${library})
        list(APPEND result ${linked})
      endif()
    endif()
  endforeach()
  _realcheck_target_sources(own ${target})
  list(APPEND result ${own})
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# _realcheck_protocol_of(OUT TARGET): the protocol whose library TARGET
# links, or nothing.
function(_realcheck_protocol_of out target)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  set(result)
  foreach(protocol IN LISTS REALCHECK_PROTOCOLS)
    if("realcheck::${REALCHECK_PROTOCOL_${protocol}_EXPORT}" IN_LIST libraries)
      set(result ${protocol})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# One header per protocol, from the sources of the protocol's library (the
# shared framework's, the platform layer's, then the protocol's own); the depfile lists every
# file the generator read, so a change to any header regenerates it.
set(_realcheck_single_headers)
foreach(protocol IN LISTS REALCHECK_PROTOCOLS)
  set_property(GLOBAL PROPERTY _REALCHECK_SINGLE_HEADER_VISITED)
  _realcheck_library_sources(sources realcheck_${REALCHECK_PROTOCOL_${protocol}_EXPORT})
  set(header ${REALCHECK_SINGLE_HEADER_DIR}/realcheck_${protocol}.h)
  set(depfile ${REALCHECK_SINGLE_HEADER_DEPFILES}/realcheck_${protocol}.h.d)
  add_custom_command(OUTPUT ${header}
    COMMAND Python3::Interpreter ${REALCHECK_SINGLE_HEADER_GENERATOR} header --protocol ${protocol}
            --root ${PROJECT_SOURCE_DIR} --version ${PROJECT_VERSION} ${_realcheck_single_header_choices}
            --output ${header} --depfile ${depfile} ${sources}
    DEPENDS ${REALCHECK_SINGLE_HEADER_GENERATOR} ${sources}
    DEPFILE ${depfile}
    COMMENT "The ${protocol} protocol in one header"
    VERBATIM)
  list(APPEND _realcheck_single_headers ${header})
  install(FILES ${header} DESTINATION ${REALCHECK_SINGLE_HEADER_INSTALL_DIR})
endforeach()

# _realcheck_single_header_directory(OUT_SOURCE CHECK_TARGET PROTOCOL DIRECTORY):
# the validator directory of the check CHECK_TARGET is built from: its one
# source converted to include the protocol's header, and the header beside it.
function(_realcheck_single_header_directory out_source check_target protocol directory)
  _realcheck_target_sources(sources ${check_target})
  list(LENGTH sources count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${check_target}: the single-header form takes a check of one .cc, not ${sources}")
  endif()
  cmake_path(GET sources FILENAME source_name)
  set(header ${REALCHECK_SINGLE_HEADER_DIR}/realcheck_${protocol}.h)
  set(converted ${directory}/${source_name})
  string(MD5 depfile_name ${converted})
  set(depfile ${REALCHECK_SINGLE_HEADER_DEPFILES}/${depfile_name}.d)
  add_custom_command(OUTPUT ${converted} ${directory}/realcheck_${protocol}.h
    COMMAND Python3::Interpreter ${REALCHECK_SINGLE_HEADER_GENERATOR} check --header realcheck_${protocol}.h
            --output ${converted} --depfile ${depfile} ${sources}
    COMMAND ${CMAKE_COMMAND} -E copy ${header} ${directory}/
    DEPENDS ${REALCHECK_SINGLE_HEADER_GENERATOR} ${sources} ${header}
    DEPFILE ${depfile}
    COMMENT "${check_target} as a validator directory in one header"
    VERBATIM)
  set(${out_source} ${converted} PARENT_SCOPE)
endfunction()

# Every standard check (every program checks/ builds) in each of its protocols.
set(_realcheck_single_header_outputs ${_realcheck_single_headers})
get_directory_property(_realcheck_check_targets DIRECTORY ${PROJECT_SOURCE_DIR}/checks BUILDSYSTEM_TARGETS)
foreach(check_target IN LISTS _realcheck_check_targets)
  _realcheck_protocol_of(protocol ${check_target})
  if(NOT protocol)
    continue()
  endif()
  string(LENGTH "${check_target}" length)
  string(LENGTH "${REALCHECK_PROTOCOL_${protocol}_SUFFIX}" suffix_length)
  math(EXPR length "${length} - ${suffix_length}")
  string(SUBSTRING ${check_target} 0 ${length} check)
  set(directory ${REALCHECK_SINGLE_HEADER_DIR}/${protocol}/${check})
  _realcheck_single_header_directory(converted ${check_target} ${protocol} ${directory})
  set_property(GLOBAL PROPERTY REALCHECK_SINGLE_HEADER_SOURCE_${check_target} ${converted})
  list(APPEND _realcheck_single_header_outputs ${converted})
  install(FILES ${converted} ${directory}/realcheck_${protocol}.h
          DESTINATION ${REALCHECK_SINGLE_HEADER_INSTALL_DIR}/${protocol}/${check})
endforeach()
add_custom_target(realcheck_single_header ALL DEPENDS ${_realcheck_single_header_outputs})

# The command that writes a validator directory into a problem package, the
# generator it converts a jury's check with, and the CMake route's templates;
# it finds them, and the standard checks' sources, from its own place. The
# build tree has the same layout (bin/realcheck-validator-dir beside
# single_header/), for the tests and for trying it without installing.
set(_realcheck_command_templates ${REALCHECK_SINGLE_HEADER_GENERATOR} ${CMAKE_CURRENT_LIST_DIR}/CMakeLists.txt.in
                                 ${CMAKE_CURRENT_LIST_DIR}/build)
file(RELATIVE_PATH REALCHECK_SINGLE_HEADER_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${REALCHECK_SINGLE_HEADER_INSTALL_DIR})
file(RELATIVE_PATH REALCHECK_CHECK_SOURCES_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${CMAKE_INSTALL_DATADIR}/realcheck/checks)
configure_file(${CMAKE_CURRENT_LIST_DIR}/realcheck-validator-dir.in
               ${PROJECT_BINARY_DIR}/install/realcheck-validator-dir @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/install/realcheck-validator-dir DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${REALCHECK_SINGLE_HEADER_GENERATOR} ${CMAKE_CURRENT_LIST_DIR}/CMakeLists.txt.in
        DESTINATION ${REALCHECK_SINGLE_HEADER_INSTALL_DIR})
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/build DESTINATION ${REALCHECK_SINGLE_HEADER_INSTALL_DIR})

set(REALCHECK_SINGLE_HEADER_FROM_BIN ../single_header)
set(REALCHECK_CHECK_SOURCES_FROM_BIN ${PROJECT_SOURCE_DIR}/checks)
configure_file(${CMAKE_CURRENT_LIST_DIR}/realcheck-validator-dir.in ${PROJECT_BINARY_DIR}/bin/realcheck-validator-dir
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
               WORLD_EXECUTE)
foreach(template IN LISTS _realcheck_command_templates)
  cmake_path(GET template FILENAME name)
  configure_file(${template} ${REALCHECK_SINGLE_HEADER_DIR}/${name} COPYONLY)
endforeach()
set(REALCHECK_VALIDATOR_DIR_COMMAND ${PROJECT_BINARY_DIR}/bin/realcheck-validator-dir)

# The judging host's command the tests build the single-header checks with:
# {files} is the directory's sources, {binary} the program. By default
# DOMjudge's, for a validator without a build script, with this build's
# compiler and every warning shown; static where the programs run under an
# emulator. scripts/run-single-header-tests.sh tries each host's command
# with GCC and Clang.
set(_realcheck_default_command "${CMAKE_CXX_COMPILER} -Wall -Wextra -Wpedantic -Wconversion -O2 -std=gnu++20")
if(CMAKE_CROSSCOMPILING)
  string(APPEND _realcheck_default_command " -static")
endif()
set(REALCHECK_SINGLE_HEADER_COMMAND "${_realcheck_default_command} {files} -o {binary}" CACHE STRING
    "The command the tests build a single-header check with: {files} its sources, {binary} the program")
# Rewritten only when the command changes, which then rebuilds every program.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/single_header_command.txt CONTENT "${REALCHECK_SINGLE_HEADER_COMMAND}\n")

function(realcheck_single_header_program out_path out_target check_target protocol)
  get_property(converted GLOBAL PROPERTY REALCHECK_SINGLE_HEADER_SOURCE_${check_target})
  if(NOT converted)
    set(directory ${CMAKE_CURRENT_BINARY_DIR}/single_header/${protocol}/${check_target})
    _realcheck_single_header_directory(converted ${check_target} ${protocol} ${directory})
    set_property(GLOBAL PROPERTY REALCHECK_SINGLE_HEADER_SOURCE_${check_target} ${converted})
  endif()
  cmake_path(GET converted PARENT_PATH directory)
  cmake_path(GET converted FILENAME source_name)
  set(program ${PROJECT_BINARY_DIR}/single_header_programs/${check_target})
  separate_arguments(command UNIX_COMMAND "${REALCHECK_SINGLE_HEADER_COMMAND}")
  list(TRANSFORM command REPLACE "^{files}$" ${source_name})
  list(TRANSFORM command REPLACE "^{binary}$" ${program})
  add_custom_command(OUTPUT ${program}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/single_header_programs
    COMMAND ${command}
    WORKING_DIRECTORY ${directory}
    DEPENDS ${converted} ${directory}/realcheck_${protocol}.h ${PROJECT_BINARY_DIR}/single_header_command.txt
    COMMENT "${check_target} from its single-header validator directory"
    VERBATIM)
  add_custom_target(${check_target}-single-header DEPENDS ${program})
  add_dependencies(${check_target}-single-header realcheck_single_header)
  set(${out_path} ${program} PARENT_SCOPE)
  set(${out_target} ${check_target}-single-header PARENT_SCOPE)
endfunction()
