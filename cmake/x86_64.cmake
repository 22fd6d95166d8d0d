# REALCHECK_X86_64: whether the target processor is x86-64, under any of the
# names CMake reports for it (x86_64 on Linux, AMD64 on Windows, amd64 on the BSDs).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(REALCHECK_X86_64 TRUE)
else()
  set(REALCHECK_X86_64 FALSE)
endif()
