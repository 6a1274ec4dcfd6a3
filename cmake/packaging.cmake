# Install rules and the Debian package (cpack -G DEB), and the test of the package.

include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/man_pages.cmake)

install(TARGETS pripomen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
pripomen_man_page(pripomen.1)
# The calendar to copy beside one's own list, and a sample list to try the program on.
install(FILES examples/svatky.txt examples/vyroci.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pripomen)

# The licence and the history, where Debian keeps them: copyright in the machine-readable format
# with the terms from LICENSE, and changelog.gz, compressed without a name or a time so that the
# same sources give the same bytes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" terms_start)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)" OR terms_start LESS 0)
  message(FATAL_ERROR "LICENSE holds no copyright line or no MIT terms")
endif()
set(PRIPOMEN_COPYRIGHT "${CMAKE_MATCH_1}")
# The terms as a field's continuation lines: each indented by a blank, an empty one as " .".
string(SUBSTRING "${license}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " PRIPOMEN_LICENSE_TEXT " ${terms}")

set(CPACK_PACKAGE_NAME pripomen)
set(CPACK_PACKAGE_VENDOR "pripomen developers")
set(CPACK_PACKAGE_CONTACT "pripomen developers <pripomen@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminder of Czech birthdays and name days")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "pripomen reads a list of people with their dates of birth and name days, and\n"
  "a name-day calendar, and shows who has a birthday or a name day today or in\n"
  "the next few days. The lists are DOS text files in the Kamenický (KEYBCS2)\n"
  "code page; the Czech civil name-day calendar comes with the package. Run from\n"
  "a login script, it shows the reminders at each login. pripomen-list checks\n"
  "the lists, converts them to and from UTF-8 text, edits them safely and makes\n"
  "them from the vCard address books of phones and mail clients.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the package makes get the usual modes whatever the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

configure_file(packaging/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
find_program(PRIPOMEN_GZIP gzip)
if(PRIPOMEN_GZIP)
  execute_process(COMMAND ${PRIPOMEN_GZIP} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
                  OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress packaging/changelog")
  endif()
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  message(STATUS "gzip not found: no changelog.gz is installed, and no package can be made")
endif()

# Before the package is made, its man pages become the ones for its /usr, compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_man_pages.cmake)
set(CPACK_PRIPOMEN_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_PRIPOMEN_PAGES ${CMAKE_CURRENT_BINARY_DIR}/man)
set(CPACK_PRIPOMEN_GZIP ${PRIPOMEN_GZIP})

include(CPack)

if(PRIPOMEN_TESTS AND NOT PRIPOMEN_SANITIZE)
  # Makes the package and looks into it, without installing it here.
  add_test(NAME debian_package
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/package_test.sh
            ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(debian_package PROPERTIES SKIP_RETURN_CODE 77 LABELS package)
endif()
