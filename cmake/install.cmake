# What `cmake --install` gives: the library, its headers, a pkg-config file and the CMake package Corvane.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS corvane EXPORT Corvane LIBRARY INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/corvane TYPE INCLUDE)

# The library keeps its dependencies to itself, so the exported target is the whole package.
set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)
install(EXPORT Corvane NAMESPACE Corvane:: FILE CorvaneConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(CorvaneConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake DESTINATION ${package_folder})

# The pkg-config file finds everything from its own place, so `cmake --install --prefix` works.
file(RELATIVE_PATH includes_from_libraries ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/corvane.pc.in corvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
