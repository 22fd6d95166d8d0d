# realcheck_product_options: the compile options of the product's own code,
# which every product target (platform layer, framework, shipped checks, the
# Linux runtime) links privately. The checker never throws or catches: every
# fault ends the run through the report. Built without exception support, the
# static binary also leaves out the runtime's unwinder, which would otherwise
# be set up at every start.
add_library(realcheck_product_options INTERFACE)
target_compile_options(realcheck_product_options INTERFACE -fno-exceptions)

# The installed libraries link into a jury's check whatever the check's own
# flags: their objects hold machine code even when the build's flags ask for
# link-time optimisation, which alone leaves only the compiler's intermediate
# code, readable by that compiler when it optimises at link time and by no
# other. GCC then writes both (fat objects); Clang 14 cannot, so the product
# is compiled without link-time optimisation there.
target_compile_options(realcheck_product_options INTERFACE
  $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-ffat-lto-objects> $<$<COMPILE_LANG_AND_ID:CXX,Clang>:-fno-lto>)

# Over the project's own Linux runtime the C library's hardening is off,
# whatever the build's flags ask (distributions pass -D_FORTIFY_SOURCE,
# -D_GLIBCXX_ASSERTIONS and -fstack-protector-strong by default): the
# fortified calls and the C++ library's assertion end in entry points of the
# C library (__memcpy_chk, __open64_2, std::__glibcxx_assert_fail), and the
# stack guard lives in thread-local storage on x86-64, which the runtime does
# not set up. The macros are undefined both as options and through -Wp, since
# a definition given through -Wp (Fedora's flags) outlives a plain -U.
# cmake/own_runtime.cmake probes that this holds for the flags in force.
if(REALCHECK_OWN_RUNTIME)
  target_compile_options(realcheck_product_options INTERFACE
    -fno-stack-protector
    -U_FORTIFY_SOURCE -Wp,-U_FORTIFY_SOURCE
    -U_GLIBCXX_ASSERTIONS -Wp,-U_GLIBCXX_ASSERTIONS)
endif()
