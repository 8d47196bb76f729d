include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(packageDir ${CMAKE_INSTALL_LIBDIR}/cmake/Zel)
install(TARGETS zel2 EXPORT Zel LIBRARY INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/zel TYPE INCLUDE)
install(EXPORT Zel NAMESPACE Zel:: FILE ZelConfig.cmake DESTINATION ${packageDir})
write_basic_package_version_file(ZelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZelConfigVersion.cmake DESTINATION ${packageDir})

# zel2.pc finds the installation from its own place, so that `cmake --install --prefix` works too.
file(RELATIVE_PATH includeFromLibDir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/zel2.pc.in zel2.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zel2.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
