# Tools that run during a build for another system (cross-compiling): built for this machine
# from the same sources, in a build of their own inside this one, by this machine's compiler.
include(ExternalProject)

set(pripomen_host_build ${CMAKE_BINARY_DIR}/host-tools)
set(pripomen_host_calendar_generator ${pripomen_host_build}/make_calendar_source)
ExternalProject_Add(pripomen_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${pripomen_host_build}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPRIPOMEN_TESTS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${pripomen_host_build} --target make_calendar_source
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${pripomen_host_calendar_generator}
  # Its sources are this project's: whether the tool is current, its own build knows.
  BUILD_ALWAYS ON)
