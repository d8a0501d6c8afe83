# Installs the library, its headers, the CMake package and the pkg-config file.

include(CMakePackageConfigHelpers)
set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/ZQRLib")

install(TARGETS ZQRLib EXPORT ZQRLibTargets)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/zqr" TYPE INCLUDE)

# A host needs no other package, so the exported targets are the whole configuration file.
install(EXPORT ZQRLibTargets
  NAMESPACE ZQRLib::
  FILE ZQRLibConfig.cmake
  DESTINATION "${package_dir}")
write_basic_package_version_file(ZQRLibConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/ZQRLibConfigVersion.cmake" DESTINATION "${package_dir}")

# The paths are relative to the .pc file, so that `cmake --install --prefix` keeps them right.
file(RELATIVE_PATH pc_includedir
  "${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig" "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/ZQRLib.pc.in" ZQRLib.pc @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/ZQRLib.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
