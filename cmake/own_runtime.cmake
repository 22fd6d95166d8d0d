# REALCHECK_OWN_RUNTIME: whether the shipped checks are linked over the
# project's own Linux runtime (platform/linux_runtime) instead of the C
# library; their start-up then makes no system call of its own.
#   AUTO  (the default) the runtime for the static release build on x86-64
#         and AArch64 Linux, when a probe program links and runs over it with
#         the build's compiler and flags; the C library otherwise. The
#         sanitizer, dynamic (valgrind) and Debug builds keep the C library,
#         and so do the tests.
#   ON    the runtime, or a configuration error saying why it cannot be.
#   OFF   the C library.
# One configure message says which the build got, and why.
set(REALCHECK_OWN_RUNTIME_SUPPORTED OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|amd64|AMD64|aarch64|arm64)$"
   AND CMAKE_C_COMPILER_ID MATCHES "^(GNU|Clang)$" AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  set(REALCHECK_OWN_RUNTIME_SUPPORTED ON)
endif()
set(REALCHECK_OWN_RUNTIME AUTO CACHE STRING
    "Link the checker over the project's own Linux runtime, without the C library: ON, OFF or AUTO")
set_property(CACHE REALCHECK_OWN_RUNTIME PROPERTY STRINGS AUTO ON OFF)

# What the probe's build is given: the build's compilers, toolchain and flags,
# so that its objects are made as the checks' are.
set(REALCHECK_PROBE_FORWARDED_VARIABLES
    CMAKE_TOOLCHAIN_FILE CMAKE_SYSROOT CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_BUILD_TYPE
    CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS
    CMAKE_INTERPROCEDURAL_OPTIMIZATION CMAKE_POSITION_INDEPENDENT_CODE)
if(CMAKE_BUILD_TYPE)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" _realcheck_config)
  list(APPEND REALCHECK_PROBE_FORWARDED_VARIABLES
       CMAKE_C_FLAGS_${_realcheck_config} CMAKE_CXX_FLAGS_${_realcheck_config}
       CMAKE_EXE_LINKER_FLAGS_${_realcheck_config})
  unset(_realcheck_config)
endif()
set(REALCHECK_PROBE_DIR ${CMAKE_BINARY_DIR}/CMakeFiles/realcheck_own_runtime_probe)
set(REALCHECK_PROBE_LOG ${REALCHECK_PROBE_DIR}.log)
set(REALCHECK_PROBE_WORD realcheck)
set(REALCHECK_PROBE_EXPECTED_OUTPUT "${REALCHECK_PROBE_WORD}: probe ran over the runtime\n")

# realcheck_probe_own_runtime(VERDICT REASON): builds
# cmake/own_runtime_probe over the runtime and runs it. VERDICT is RUNS when
# it ran and wrote what it should, LINKS when it linked but cannot run here
# (a cross build without an emulator), FAILS otherwise; REASON says how it
# failed. Everything the probe's build and run printed goes to a log beside it.
function(realcheck_probe_own_runtime verdict_variable reason_variable)
  set(cmake_flags -DREALCHECK_SOURCE_DIR=${PROJECT_SOURCE_DIR})
  foreach(variable IN LISTS REALCHECK_PROBE_FORWARDED_VARIABLES)
    if(DEFINED ${variable})
      list(APPEND cmake_flags "-D${variable}=${${variable}}")
    endif()
  endforeach()
  # The verdict stands until anything it was made from changes: what the
  # probe's build is given, the compilers' versions, the emulator, the
  # sources of the runtime, of the probe and of its rules.
  set(inputs "${cmake_flags}|${CMAKE_C_COMPILER_VERSION}|${CMAKE_CXX_COMPILER_VERSION}|${CMAKE_CROSSCOMPILING_EMULATOR}")
  file(GLOB sources ${PROJECT_SOURCE_DIR}/platform/linux_runtime/* ${PROJECT_SOURCE_DIR}/cmake/own_runtime_probe/*)
  foreach(source IN LISTS sources ITEMS ${PROJECT_SOURCE_DIR}/cmake/product_options.cmake
                                      ${PROJECT_SOURCE_DIR}/cmake/own_runtime.cmake)
    file(SHA256 ${source} source_hash)
    string(APPEND inputs "|${source}=${source_hash}")
  endforeach()
  string(SHA256 key "${inputs}")
  if(key STREQUAL "$CACHE{REALCHECK_PROBE_KEY}")
    set(${verdict_variable} "$CACHE{REALCHECK_PROBE_VERDICT}" PARENT_SCOPE)
    set(${reason_variable} "$CACHE{REALCHECK_PROBE_REASON}" PARENT_SCOPE)
    return()
  endif()
  realcheck_run_own_runtime_probe("${cmake_flags}" verdict reason)
  set(REALCHECK_PROBE_KEY ${key} CACHE INTERNAL "What the own runtime's probe was made from")
  set(REALCHECK_PROBE_VERDICT ${verdict} CACHE INTERNAL "The own runtime's probe: RUNS, LINKS or FAILS")
  set(REALCHECK_PROBE_REASON "${reason}" CACHE INTERNAL "How the own runtime's probe failed")
  set(${verdict_variable} ${verdict} PARENT_SCOPE)
  set(${reason_variable} "${reason}" PARENT_SCOPE)
endfunction()

# realcheck_run_own_runtime_probe(CMAKE_FLAGS VERDICT REASON): the probe's
# build and run, with the given -D options for its build.
function(realcheck_run_own_runtime_probe cmake_flags verdict_variable reason_variable)
  set(probe_dir ${REALCHECK_PROBE_DIR})
  set(log ${REALCHECK_PROBE_LOG})
  set(${reason_variable} "" PARENT_SCOPE)
  # From nothing, so that no earlier configuration's choices linger in it.
  file(REMOVE_RECURSE ${probe_dir})
  try_compile(built PROJECT realcheck_own_runtime_probe
              SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/own_runtime_probe
              BINARY_DIR ${probe_dir}
              TARGET own_runtime_probe
              NO_CACHE
              CMAKE_FLAGS ${cmake_flags}
              OUTPUT_VARIABLE output)
  file(WRITE ${log} "The probe's build, with ${cmake_flags}:\n${output}\n")
  if(NOT built)
    set(${verdict_variable} FAILS PARENT_SCOPE)
    set(${reason_variable} "a probe program does not link over the runtime with these flags" PARENT_SCOPE)
    return()
  endif()
  if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${verdict_variable} LINKS PARENT_SCOPE)
    set(${reason_variable} "the probe linked, but this cross build has no CMAKE_CROSSCOMPILING_EMULATOR to run it"
        PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${probe_dir}/own_runtime_probe ${REALCHECK_PROBE_WORD}
                  RESULT_VARIABLE status OUTPUT_VARIABLE probe_output ERROR_VARIABLE probe_error TIMEOUT 60)
  file(APPEND ${log} "The probe's run: status ${status}\nstandard output:\n${probe_output}\n"
                     "standard error:\n${probe_error}\n")
  if(NOT status STREQUAL "0")
    set(${verdict_variable} FAILS PARENT_SCOPE)
    set(${reason_variable} "a probe program linked over the runtime with these flags ends with ${status}" PARENT_SCOPE)
  elseif(NOT probe_output STREQUAL REALCHECK_PROBE_EXPECTED_OUTPUT)
    set(${verdict_variable} FAILS PARENT_SCOPE)
    set(${reason_variable} "a probe program linked over the runtime with these flags writes the wrong output" PARENT_SCOPE)
  else()
    set(${verdict_variable} RUNS PARENT_SCOPE)
  endif()
endfunction()

set(_realcheck_runtime_note "")
if(REALCHECK_OWN_RUNTIME STREQUAL "AUTO")
  # Decided again at every configuration, so that turning on the sanitizers,
  # a dynamic link or other flags in an existing build directory is followed.
  set(REALCHECK_OWN_RUNTIME OFF)
  if(NOT REALCHECK_OWN_RUNTIME_SUPPORTED)
    set(_realcheck_runtime_note " (it serves x86-64 and AArch64 Linux with GCC or Clang)")
  elseif(REALCHECK_SANITIZE OR NOT REALCHECK_STATIC OR NOT CMAKE_BUILD_TYPE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(_realcheck_runtime_note " (the sanitizer, dynamic and Debug builds use the C library)")
  else()
    realcheck_probe_own_runtime(_realcheck_probe _realcheck_reason)
    if(_realcheck_probe STREQUAL "RUNS")
      set(REALCHECK_OWN_RUNTIME ON)
    else()
      set(_realcheck_runtime_note ", the C library instead: ${_realcheck_reason} (see ${REALCHECK_PROBE_LOG})")
    endif()
  endif()
elseif(REALCHECK_OWN_RUNTIME)
  if(NOT REALCHECK_OWN_RUNTIME_SUPPORTED OR REALCHECK_SANITIZE OR NOT REALCHECK_STATIC)
    message(FATAL_ERROR "REALCHECK_OWN_RUNTIME needs a static build without sanitizers on x86-64 or AArch64 Linux")
  endif()
  realcheck_probe_own_runtime(_realcheck_probe _realcheck_reason)
  if(_realcheck_probe STREQUAL "FAILS")
    message(FATAL_ERROR "REALCHECK_OWN_RUNTIME is ON, but ${_realcheck_reason} (see ${REALCHECK_PROBE_LOG}). "
                        "With REALCHECK_OWN_RUNTIME=AUTO the checker is built over the C library instead.")
  elseif(_realcheck_probe STREQUAL "LINKS")
    set(_realcheck_runtime_note " (${_realcheck_reason})")
  endif()
  set(REALCHECK_OWN_RUNTIME ON)
else()
  set(REALCHECK_OWN_RUNTIME OFF)
endif()
message(STATUS "The checker over the project's own Linux runtime: ${REALCHECK_OWN_RUNTIME}${_realcheck_runtime_note}")
unset(_realcheck_runtime_note)
unset(_realcheck_probe)
unset(_realcheck_reason)
