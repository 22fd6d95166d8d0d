# Installs what a check outside the tree builds with: the static libraries
# (framework and platform layer, one per protocol), the public headers, the
# CMake package (find_package(realcheck CONFIG) gives realcheck::framework,
# realcheck::validator, realcheck::cms and realcheck_add_check) and
# realcheck.pc (the judge protocol's library).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(REALCHECK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/realcheck)

set(REALCHECK_PROTOCOL_LIBRARIES)
foreach(protocol IN LISTS REALCHECK_PROTOCOLS)
  list(APPEND REALCHECK_PROTOCOL_LIBRARIES realcheck_${REALCHECK_PROTOCOL_${protocol}_EXPORT})
endforeach()
install(TARGETS ${REALCHECK_PROTOCOL_LIBRARIES} EXPORT realcheckTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/framework/include/realcheck DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT realcheckTargets NAMESPACE realcheck:: DESTINATION ${REALCHECK_PACKAGE_DIR})

# Where checks/CMakeLists.txt installs the standard checks' sources.
set(REALCHECK_CHECKS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/realcheck/checks)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/realcheckConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/realcheckConfig.cmake
                              INSTALL_DESTINATION ${REALCHECK_PACKAGE_DIR}
                              PATH_VARS REALCHECK_CHECKS_INSTALL_DIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/realcheckConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/realcheckConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/realcheckConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/realcheck_add_check.cmake ${CMAKE_CURRENT_LIST_DIR}/realcheck_protocols.cmake
        DESTINATION ${REALCHECK_PACKAGE_DIR})

# The pkg-config file finds the prefix from its own place, so the installed
# tree may be moved, and installed with --prefix, as a whole.
file(RELATIVE_PATH REALCHECK_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" REALCHECK_PC_TO_PREFIX "${REALCHECK_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/realcheck.pc.in ${CMAKE_CURRENT_BINARY_DIR}/realcheck.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/realcheck.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
