# realcheck_add_check(NAME SOURCES...)
#
# Builds a check in both protocols from the same sources: NAME, linked with
# realcheck::framework (the judge protocol: input, output and answer files on
# the command line, result file and console report), and NAME-validator,
# linked with realcheck::validator (the output validator protocol of judging
# systems: output on standard input, exit status 42 or 43, feedback files).
# Both link statically when REALCHECK_STATIC is on (the default), and are
# installed into the bin directory with install(TARGETS NAME NAME-validator).
# The caller may add options to both targets as to any other.
function(realcheck_add_check name)
  if(ARGC LESS 2)
    message(FATAL_ERROR "realcheck_add_check(${name}) needs the check's sources")
  endif()
  foreach(protocol IN ITEMS framework validator)
    if(protocol STREQUAL "framework")
      set(target ${name})
    else()
      set(target ${name}-validator)
    endif()
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE realcheck::${protocol})
    # The installed package's targets carry -static already (realcheckConfig.cmake).
    get_target_property(imported realcheck::${protocol} IMPORTED)
    if(REALCHECK_STATIC AND NOT imported)
      target_link_options(${target} PRIVATE -static)
    endif()
  endforeach()
endfunction()
