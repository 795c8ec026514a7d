# Installation: headers (with the generated version.h), the two libraries, a CMake package
# (find_package(vyrkestrum), usable from the install tree and from this build tree) and a
# pkg-config file. Packages: a Debian package on Linux, a zip on Windows (cmake/VyrPackage.cmake).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS vyrkestrum_rt EXPORT vyrkestrumTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# A loadable module counts as a LIBRARY artifact everywhere; on Windows it belongs beside the
# runtime DLL it needs.
if(WIN32)
  install(TARGETS vyrkestrum_reg LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
  install(TARGETS vyrkestrum_reg LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vyrkestrum)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vyrkestrum DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${VYR_VERSION_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vyrkestrum)
if(VYR_MINGW_RUNTIME_DLLS)
  install(FILES ${VYR_MINGW_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(VYR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vyrkestrum)
install(EXPORT vyrkestrumTargets NAMESPACE vyrkestrum:: DESTINATION ${VYR_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vyrkestrumConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/vyrkestrumConfig.cmake INSTALL_DESTINATION ${VYR_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/vyrkestrumConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/vyrkestrumConfig.cmake ${CMAKE_BINARY_DIR}/vyrkestrumConfigVersion.cmake
        DESTINATION ${VYR_CMAKE_DIR})
# The same package straight from the build tree: -DCMAKE_PREFIX_PATH=<build dir> (or
# -Dvyrkestrum_DIR=<build dir>) finds the libraries where they were built, without installing.
export(EXPORT vyrkestrumTargets NAMESPACE vyrkestrum:: FILE ${CMAKE_BINARY_DIR}/vyrkestrumTargets.cmake)

configure_file(${PROJECT_SOURCE_DIR}/cmake/vyrkestrum.pc.in ${CMAKE_BINARY_DIR}/vyrkestrum.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/vyrkestrum.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

include(cmake/VyrPackage.cmake)
