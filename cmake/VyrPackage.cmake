# Packages made by `cpack` in the build directory from what is installed:
#   Linux:   vyrkestrum_<version>_<arch>.deb (installs under /usr; the shared-library
#            dependencies are found by dpkg-shlibdeps; qpdf's, loaded at run time, is recommended)
#   Windows: vyrkestrum-<version>-win64.zip (DLLs with the MinGW runtime, import libraries,
#            headers, the CMake package and the pkg-config file)
set(CPACK_PACKAGE_NAME vyrkestrum)
set(CPACK_PACKAGE_VENDOR "vyrkestrum")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Components and utility functions for science and engineering desktop applications")
set(CPACK_PACKAGE_CONTACT "vyrkestrum developers <vyrkestrum@localhost>")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME vyrkestrum-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Loaded when a document is printed (not linked): printed PDFs are written compactly with it.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libqpdf29)
endif()
include(CPack)
