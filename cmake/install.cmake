# Installs the library, its header, a CMake package and a file for pkg-config.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vuxo)

install(TARGETS vuxo EXPORT vuxoTargets INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES interface/vuxo.h TYPE INCLUDE)

install(EXPORT vuxoTargets NAMESPACE vuxo:: DESTINATION ${package_dir})
write_basic_package_version_file(vuxoConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/vuxoConfig.cmake ${PROJECT_BINARY_DIR}/vuxoConfigVersion.cmake
  DESTINATION ${package_dir})

# The paths in vuxo.pc are relative to the file, so that the prefix can be chosen when installing.
file(RELATIVE_PATH pc_includedir
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
list(TRANSFORM vuxo_system_libraries REPLACE "Threads::Threads" pthread OUTPUT_VARIABLE pc_libraries)
list(JOIN pc_libraries " -l" pc_libraries)
configure_file(cmake/vuxo.pc.in vuxo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vuxo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
