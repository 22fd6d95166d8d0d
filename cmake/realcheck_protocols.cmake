# The protocols a check is built in, one entry each:
#
#   realcheck_protocol(NAME LIBRARY <file> EXPORT <target> SUFFIX <suffix> KINDS <kind>...)
#
#   NAME     the protocol; its sources are framework/protocols/NAME/
#   LIBRARY  the static library's name: lib<file>.a
#   EXPORT   the package's target: realcheck::<target>
#   SUFFIX   what a check's executable adds to its name (NAME-validator)
#   KINDS    the kinds of program it serves: check (an output check),
#            interactive (an interactor), input (an input validator)
#
# The libraries (framework/CMakeLists.txt), realcheck_add_check, the install,
# the package's configuration and the tests loop over REALCHECK_PROTOCOLS.
# Adding a protocol is one entry here and its own folder of sources.
set(REALCHECK_PROTOCOLS)

macro(realcheck_protocol name)
  cmake_parse_arguments(_realcheck_protocol "" "LIBRARY;EXPORT;SUFFIX" "KINDS" ${ARGN})
  list(APPEND REALCHECK_PROTOCOLS ${name})
  set(REALCHECK_PROTOCOL_${name}_LIBRARY ${_realcheck_protocol_LIBRARY})
  set(REALCHECK_PROTOCOL_${name}_EXPORT ${_realcheck_protocol_EXPORT})
  set(REALCHECK_PROTOCOL_${name}_SUFFIX "${_realcheck_protocol_SUFFIX}")
  set(REALCHECK_PROTOCOL_${name}_KINDS ${_realcheck_protocol_KINDS})
endmacro()

# The judge protocol: CHECK <input> <output> <answer> [<result file>].
realcheck_protocol(judge LIBRARY realcheck EXPORT framework SUFFIX "" KINDS check)
# The problem package format's output validator:
#   CHECK-validator <input> <answer> <feedback dir> [arguments] < <output>
realcheck_protocol(validator LIBRARY realcheck_validator EXPORT validator SUFFIX -validator KINDS check interactive)
# CMS's checker: CHECK-cms <input> <answer> <output>.
realcheck_protocol(cms LIBRARY realcheck_cms EXPORT cms SUFFIX -cms KINDS check)
# The manager of CMS's Communication task type, an interactor:
#   CHECK-cms-manager <from submission> <to submission> < <input>
realcheck_protocol(cms_manager LIBRARY realcheck_cms_manager EXPORT cms_manager SUFFIX -cms-manager
                   KINDS interactive)
# The problem package format's input validator:
#   VALIDATOR [arguments] [--constraints_file PATH] < <test>
realcheck_protocol(input LIBRARY realcheck_input EXPORT input SUFFIX "" KINDS input)

# realcheck_protocol_targets(OUT NAME KIND): the executables NAME is built as
# for a program of KIND, one per protocol that serves that kind, as
# "PROTOCOL=TARGET" pairs.
function(realcheck_protocol_targets out name kind)
  set(targets)
  foreach(protocol IN LISTS REALCHECK_PROTOCOLS)
    if(kind IN_LIST REALCHECK_PROTOCOL_${protocol}_KINDS)
      list(APPEND targets "${protocol}=${name}${REALCHECK_PROTOCOL_${protocol}_SUFFIX}")
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
