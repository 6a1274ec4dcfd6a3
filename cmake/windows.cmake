# The Windows build (cmake/mingw-w64.cmake): its unit tests, run under Wine from the Linux
# build's tests (cmake/wine_tests.cmake), and its packages.

# GoogleTest is built for the target from Debian's sources (package googletest).
set(PRIPOMEN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(PRIPOMEN_TESTS AND NOT EXISTS ${PRIPOMEN_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(STATUS "No GoogleTest sources in ${PRIPOMEN_GOOGLETEST_SOURCE} (Debian: googletest): "
                 "the Windows unit tests are left out")
elseif(PRIPOMEN_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PRIPOMEN_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
  # Their code, their warnings: ours are not theirs to pass.
  foreach(target gtest gtest_main)
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "-w" COMPILE_WARNING_AS_ERROR OFF)
  endforeach()

  add_executable(pripomen_unit_tests
    textcal/short_text_test.cpp
    textcal/helpers_test.cpp
    platform/console_test.cpp
    platform/kamenicky_test.cpp
    platform/utf16_test.cpp
    platform/dos_error_windows_test.cpp
    platform/text_file_windows_test.cpp
    platform/console_windows_test.cpp
    reminder/list_file_test.cpp
    reminder/check_entry_test.cpp
    reminder/show_reminder_test.cpp
    tests/fixture_dir.cpp
    platform/date_windows.cpp)
  target_link_libraries(pripomen_unit_tests PRIVATE pripomen_core gtest_main)
  target_link_options(pripomen_unit_tests PRIVATE -static)
  target_compile_definitions(pripomen_unit_tests PRIVATE
    PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
endif()

# Everything in one folder, as Windows programs are laid out: the program, the calendar, the
# sample list and a README that Notepad shows right (UTF-8 with a BOM, CR LF line ends).
# The licence goes with every copy: at the end of the README, and on the installer's first page.
set(windows_readme ${CMAKE_CURRENT_BINARY_DIR}/README.txt)
set(windows_licence ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/windows/README.txt readme_text)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE licence_text)
string(CONFIGURE "${readme_text}" readme_text @ONLY)
string(APPEND readme_text "\n\nLicence\n-------\n\n${licence_text}")
string(REPLACE "\n" "\r\n" readme_text "${readme_text}")
string(REPLACE "\n" "\r\n" licence_text "${licence_text}")
string(ASCII 239 187 191 utf8_bom)
file(WRITE ${windows_readme} "${utf8_bom}${readme_text}")
file(WRITE ${windows_licence} "${licence_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/windows/README.txt ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)

install(TARGETS pripomen RUNTIME DESTINATION .)
install(FILES examples/svatky.txt examples/vyroci.txt ${windows_readme} DESTINATION .)

set(CPACK_PACKAGE_NAME pripomen)
set(CPACK_PACKAGE_VENDOR "pripomen developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminder of Czech birthdays and name days")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_VERBATIM_VARIABLES ON)

# The installer: into Program Files (64-bit), the folder on the user's PATH, an uninstaller.
set(CPACK_PACKAGE_INSTALL_DIRECTORY pripomen)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY pripomen)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME pripomen)
set(CPACK_NSIS_DISPLAY_NAME "pripomen ${PROJECT_VERSION}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_RESOURCE_FILE_LICENSE ${windows_licence})
# CPack's own PATH editing writes back a PATH it could not read whole: ours leaves such a one
# alone.
set(CPACK_NSIS_MODIFY_PATH OFF)
# A 64-bit installer for a 64-bit program: it runs where the program does, Wine without its
# 32-bit half included.
set(CPACK_NSIS_DEFINES
    "Target amd64-unicode\n!include \"${CMAKE_CURRENT_SOURCE_DIR}/windows/user_path.nsh\"")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "Call PripomenAddToUserPath")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Call un.PripomenRemoveFromUserPath")

include(CPack)
