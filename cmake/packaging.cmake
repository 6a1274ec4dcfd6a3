# Install rules and the Debian package (cpack -G DEB), and the tests of both.

include(GNUInstallDirs)

install(TARGETS pripomen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES pripomen.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The calendar to copy beside one's own list, and a sample list to try the program on.
install(FILES examples/svatky.txt examples/vyroci.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pripomen)

set(CPACK_PACKAGE_NAME pripomen)
set(CPACK_PACKAGE_VENDOR "pripomen developers")
set(CPACK_PACKAGE_CONTACT "pripomen developers <pripomen@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminder of Czech birthdays and name days")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "pripomen reads a list of people with their dates of birth and name days, and\n"
  "a name-day calendar, and shows who has a birthday or a name day today or in\n"
  "the next few days. The lists are DOS text files in the Kamenický (KEYBCS2)\n"
  "code page; the Czech civil name-day calendar comes with the package. Run from\n"
  "a login script, it shows the reminders at each login.")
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

# Debian compresses man pages; the staged page is compressed before the package is made, so a
# plain cmake --install keeps a page that can be read as it is.
find_program(PRIPOMEN_GZIP gzip)
if(PRIPOMEN_GZIP)
  set(compress_script ${CMAKE_CURRENT_BINARY_DIR}/compress_man_page.cmake)
  file(WRITE ${compress_script}
       "set(page \"\${CPACK_TEMPORARY_INSTALL_DIRECTORY}\${CPACK_PACKAGING_INSTALL_PREFIX}/"
       "${CMAKE_INSTALL_MANDIR}/man1/pripomen.1\")\n"
       "execute_process(COMMAND \"${PRIPOMEN_GZIP}\" -9nf \"\${page}\" RESULT_VARIABLE failed)\n"
       "if(failed)\n"
       "  message(FATAL_ERROR \"gzip could not compress \${page}\")\n"
       "endif()\n")
  set(CPACK_PRE_BUILD_SCRIPTS ${compress_script})
endif()

include(CPack)

if(PRIPOMEN_TESTS AND NOT PRIPOMEN_SANITIZE)
  # The page as man shows it: every device man-db picks by locale, and PostScript.
  add_test(NAME man_page_renders
    COMMAND sh -c [=[
page=$1 version=$2
command -v groff >/dev/null || { echo "groff is not installed"; exit 77; }
status=0
for device in ps utf8 latin1 ascii; do
  warnings=$(groff -ww -man -z -T"$device" "$page" 2>&1) || status=1
  [ -z "$warnings" ] || { echo "groff -T$device:"; echo "$warnings"; status=1; }
done
if command -v man >/dev/null; then
  for locale in C.UTF-8 C; do
    warnings=$(LC_ALL=$locale man --warnings -l "$page" 2>&1 >/dev/null) || status=1
    [ -z "$warnings" ] || { echo "man in $locale:"; echo "$warnings"; status=1; }
  done
fi
grep -q "^\.TH PRIPOMEN 1 [^ ]* \"pripomen $version\"" "$page" ||
  { echo "the page's .TH line does not name version $version"; status=1; }
exit $status
]=] man_page_renders ${CMAKE_CURRENT_SOURCE_DIR}/pripomen.1 ${PROJECT_VERSION})
  set_tests_properties(man_page_renders PROPERTIES SKIP_RETURN_CODE 77)

  # Installs the package into this machine and removes it again: root only, one at a time.
  add_test(NAME debian_package
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/package_test.sh
            ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(debian_package PROPERTIES
    SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS package)
  set_tests_properties(man_page_renders PROPERTIES LABELS package)
endif()
