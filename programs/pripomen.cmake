# programs/: the four entry points, each only handing its arguments to its program: pripomen's
# (pripomen_main.cpp; on Windows pripomen_main_windows.cpp, which takes them in UTF-16) here, and
# pripomen-list's, made in lists/lists.cmake.
if(PRIPOMEN_SYSTEM STREQUAL "windows")
  add_executable(pripomen programs/pripomen_main_windows.cpp)
  target_link_options(pripomen PRIVATE -municode -static)
else()
  add_executable(pripomen programs/pripomen_main.cpp)
  # Nothing of the C++ library is loaded at run time: start-up stays as cheap as a C tool's.
  target_link_options(pripomen PRIVATE -static-libstdc++ -static-libgcc)
endif()
target_link_libraries(pripomen PRIVATE pripomen_core)
# The routines run for every line of a list lie in several files: optimised across them at link
# time, a long list is read some 15% faster. The sanitizer and fuzz builds are for finding faults
# and stay as they are.
include(CheckIPOSupported)
check_ipo_supported(RESULT pripomen_ipo LANGUAGES CXX)
if(pripomen_ipo AND NOT PRIPOMEN_SANITIZE AND NOT PRIPOMEN_FUZZ)
  set_target_properties(pripomen pripomen_core pripomen_runtime pripomen_platform pripomen_text
                        pripomen_textcal PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
endif()
