# realcheck_add_check(NAME [KIND <kind>] SOURCES...)
#
# Builds a program on the framework in every protocol that serves its kind
# (cmake/realcheck_protocols.cmake), from the same sources: for an output
# check (KIND check, the default) NAME for the judge protocol (input, output
# and answer files on the command line, result file and console report),
# NAME-validator for the problem package format's output validator (output
# on standard input, exit status 42 or 43, feedback files) and NAME-cms for
# CMS's checker (outcome on standard output, messages on standard error). An
# interactor (KIND interactive) is built only where a protocol can run one;
# an input validator (KIND input) as NAME, for the problem package format's
# input validator protocol (realcheck_add_input_validator).
# Each executable links statically when REALCHECK_STATIC is on (the
# default). Nothing is installed: the caller installs the targets it wants,
# for example with install(TARGETS NAME NAME-validator NAME-cms), and may
# add options to them as to any other.
function(realcheck_add_check name)
  cmake_parse_arguments(PARSE_ARGV 1 _check "" "KIND" "")
  set(sources ${_check_UNPARSED_ARGUMENTS})
  if(NOT sources)
    message(FATAL_ERROR "realcheck_add_check(${name}) needs the check's sources")
  endif()
  if(NOT _check_KIND)
    set(_check_KIND check)
  endif()
  realcheck_protocol_targets(pairs ${name} ${_check_KIND})
  if(NOT pairs)
    message(FATAL_ERROR "realcheck_add_check(${name}): no protocol builds a program of kind ${_check_KIND}")
  endif()
  foreach(pair IN LISTS pairs)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 protocol)
    list(GET pair 1 target)
    set(library realcheck::${REALCHECK_PROTOCOL_${protocol}_EXPORT})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${library})
    # The installed package's targets carry -static already (realcheckConfig.cmake).
    get_target_property(imported ${library} IMPORTED)
    if(REALCHECK_STATIC AND NOT imported)
      target_link_options(${target} PRIVATE -static)
    endif()
  endforeach()
endfunction()

# realcheck_add_input_validator(NAME SOURCES...)
#
# Builds an input validator on the framework: NAME, called as
#   NAME [arguments] [--constraints_file PATH] < <test>
# which exits with status 42 for a valid test and 43 for an invalid one,
# with one line on standard error saying where and why. As
# realcheck_add_check, it installs nothing.
function(realcheck_add_input_validator name)
  realcheck_add_check(${name} KIND input ${ARGN})
endfunction()
