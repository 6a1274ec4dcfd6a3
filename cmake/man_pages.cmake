# Man pages. A page's source is NAME.SECTION.in in the source folder; it names installed paths
# as @CMAKE_INSTALL_FULL_DATADIR@ (or another FULL_ folder of GNUInstallDirs) and its version as
# @PROJECT_VERSION@, and pripomen_man_page(NAME.SECTION) does the rest:
# - the page for this build's prefix, NAME.SECTION in the build folder, installed from there;
# - the page for /usr and for /usr/local, in man/usr/ and man/usr/local/ of the build folder:
#   the Debian package takes the /usr one (see packaging.cmake), and with the tests both must
#   render without a warning, as test man_page_renders_NAME.SECTION checks.

include(GNUInstallDirs)

# Configures the page source as it reads under prefix: its FULL_ folders are set for that prefix
# here only, a function's variables being its own.
function(pripomen_configure_page source target prefix)
  foreach(dir BINDIR DATAROOTDIR DATADIR DOCDIR MANDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
      set(CMAKE_INSTALL_FULL_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
      set(CMAKE_INSTALL_FULL_${dir} "${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
  endforeach()
  configure_file(${source} ${target} @ONLY)
endfunction()

function(pripomen_man_page page)
  string(REGEX MATCH "[^.]+$" section "${page}")
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${page}.in)
  configure_file(${source} ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  foreach(prefix /usr /usr/local)
    pripomen_configure_page(${source} ${CMAKE_CURRENT_BINARY_DIR}/man${prefix}/${page} ${prefix})
  endforeach()
  if(PRIPOMEN_TESTS AND NOT PRIPOMEN_SANITIZE)
    add_test(NAME man_page_renders_${page}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/man_page_test.sh ${PROJECT_VERSION}
              /usr ${CMAKE_CURRENT_BINARY_DIR}/man/usr/${page}
              /usr/local ${CMAKE_CURRENT_BINARY_DIR}/man/usr/local/${page})
    set_tests_properties(man_page_renders_${page} PROPERTIES SKIP_RETURN_CODE 77 LABELS package)
  endif()
endfunction()
