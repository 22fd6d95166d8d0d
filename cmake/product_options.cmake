# realcheck_product_options: the compile options of the product's own code,
# which every product target (platform layer, framework, shipped checks)
# links privately. The checker never throws or catches: every fault ends the
# run through the report. Built without exception support, the static binary
# also leaves out the runtime's unwinder, which would otherwise be set up at
# every start. Over the project's own Linux runtime there is no stack guard
# either: the runtime sets up no thread-local storage, where x86-64 keeps it.
add_library(realcheck_product_options INTERFACE)
target_compile_options(realcheck_product_options INTERFACE -fno-exceptions)
if(REALCHECK_OWN_RUNTIME)
  target_compile_options(realcheck_product_options INTERFACE -fno-stack-protector)
endif()
