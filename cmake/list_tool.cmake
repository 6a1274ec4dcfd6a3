# pripomen-list: checks, exports, imports and edits the lists. It links the program's own reading
# code and tables, so it reads a list exactly as a run does.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/man_pages.cmake)

# pripomen-list's domain, one library for the tool, its tests and its fuzz targets. The shipped
# calendar is built in as its bytes, read when the tool first looks a name up.
pripomen_this_system(list_sources
  lists/advice.cpp
  lists/ahead.cpp
  lists/charset_judgement.cpp
  lists/check.cpp
  lists/code_pages.cpp
  lists/column_hint.cpp
  lists/commands.cpp
  lists/contacts.cpp
  lists/default_folder.cpp
  lists/content_digest.cpp
  lists/date_findings.cpp
  lists/edit.cpp
  lists/export.cpp
  lists/finding_words.cpp
  lists/ics.cpp
  lists/import.cpp
  lists/importer.cpp
  lists/kept_text_files.cpp
  lists/kept_texts.cpp
  lists/leftovers.cpp
  lists/line_findings.cpp
  lists/list_names.cpp
  lists/list_text.cpp
  lists/name_calendar.cpp
  lists/natural_text.cpp
  lists/nearest_letter.cpp
  lists/notify.cpp
  lists/office_file.cpp
  lists/output.cpp
  lists/person_line.cpp
  lists/run_fate.cpp
  lists/safe_write.cpp
  lists/setup.cpp
  lists/shell_word.cpp
  lists/spool.cpp
  lists/spreadsheet.cpp
  lists/system_texts.cpp
  lists/text_encoding.cpp
  lists/text_import.cpp
  lists/unicode.cpp
  lists/vcard.cpp
  lists/write_steps_shipped.cpp
  lists/written_dates.cpp
  # The tool's system code: one file per concept and system. Both shells' words are pure text,
  # built everywhere, and so is the search for Windows' editor. A write past the file size limit
  # fails as any other write does; a terminal shows text in its own character set (a console
  # takes UTF-16 whatever its code page). The reminders' log-in hook, the desktop's notification
  # and the user's folders.
  platform/autostart_${PRIPOMEN_SYSTEM}.cpp
  platform/edit_signals_${PRIPOMEN_SYSTEM}.cpp
  platform/editor_${PRIPOMEN_SYSTEM}.cpp
  platform/file_access_${PRIPOMEN_SYSTEM}.cpp
  platform/file_replace_${PRIPOMEN_SYSTEM}.cpp
  platform/file_size_signal_posix.cpp
  platform/file_tag_windows.cpp
  platform/notification_${PRIPOMEN_SYSTEM}.cpp
  platform/list_lock_${PRIPOMEN_SYSTEM}.cpp
  platform/private_dir_${PRIPOMEN_SYSTEM}.cpp
  platform/program_search.cpp
  platform/shell_words_cmd.cpp
  platform/shell_words_sh.cpp
  platform/shell_words_${PRIPOMEN_SYSTEM}.cpp
  platform/streams_${PRIPOMEN_SYSTEM}.cpp
  platform/system_error_windows.cpp
  platform/system_texts_${PRIPOMEN_SYSTEM}.cpp
  platform/terminal_${PRIPOMEN_SYSTEM}.cpp
  platform/terminal_text_posix.cpp
  platform/catalog.cpp
  platform/translate.cpp
  platform/trouble.cpp
  platform/ui_language.cpp
  platform/ui_language_${PRIPOMEN_SYSTEM}.cpp
  platform/user_paths_${PRIPOMEN_SYSTEM}.cpp)
add_library(pripomen_lists STATIC ${list_sources})
target_link_libraries(pripomen_lists PUBLIC pripomen_core)
pripomen_embed(TARGET pripomen_lists FILE examples/svatky.txt SYMBOL lists::ShippedCalendarBytes)
pripomen_embed(TARGET pripomen_lists FILE po/cs.po SYMBOL platform::CzechCatalogBytes)

if(PRIPOMEN_SYSTEM STREQUAL "windows")
  # Its entry takes the arguments in UTF-16; a new list's security descriptor is advapi32's.
  target_link_libraries(pripomen_lists PUBLIC advapi32)
  set(list_main platform/list_main_windows.cpp)
  # The tray notification and the Startup folder's shortcut.
  target_link_libraries(pripomen_lists PUBLIC shell32 ole32 uuid user32)
else()
  # A new list keeps the old one's access list (ACL) through libacl, as the system's own tools
  # do. Without it the tool is built all the same, and says so where a list has an ACL.
  find_library(PRIPOMEN_ACL_LIBRARY acl)
  find_path(PRIPOMEN_ACL_INCLUDE sys/acl.h)
  if(PRIPOMEN_ACL_LIBRARY AND PRIPOMEN_ACL_INCLUDE)
    target_sources(pripomen_lists PRIVATE platform/access_list_acl.cpp)
    target_include_directories(pripomen_lists PRIVATE ${PRIPOMEN_ACL_INCLUDE})
    target_link_libraries(pripomen_lists PUBLIC ${PRIPOMEN_ACL_LIBRARY})
    set(pripomen_acl ON)
  else()
    message(STATUS "libacl not found: pripomen-list keeps no list's ACL (Debian: libacl1-dev)")
    target_sources(pripomen_lists PRIVATE platform/access_list_none.cpp)
    set(pripomen_acl OFF)
  endif()
  set(list_main lists/main.cpp)
  # The desktop's notifications come over the session D-Bus, through sd-bus, linked as a shared
  # library: the package depends on it (dpkg-shlibdeps), and nothing of it is built in.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PRIPOMEN_SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
  target_link_libraries(pripomen_lists PUBLIC PkgConfig::PRIPOMEN_SYSTEMD)
  # Where the package puts the name-day calendar, for setup.
  set_source_files_properties(platform/user_paths_posix.cpp PROPERTIES
    COMPILE_DEFINITIONS PRIPOMEN_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/pripomen")
endif()

add_executable(pripomen-list ${list_main})
target_link_libraries(pripomen-list PRIVATE pripomen_lists)
if(PRIPOMEN_SYSTEM STREQUAL "windows")
  # As pripomen.exe: only Windows' own DLLs. Beside it in its folder; no man page there.
  target_link_options(pripomen-list PRIVATE -municode -static)
  target_link_libraries(pripomen-list PRIVATE advapi32)
  install(TARGETS pripomen-list RUNTIME DESTINATION .)
else()
  # As pripomen: nothing of the C++ library to load at run time.
  target_link_options(pripomen-list PRIVATE -static-libstdc++ -static-libgcc)
  install(TARGETS pripomen-list RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  pripomen_man_page(pripomen-list.1)
endif()

if(PRIPOMEN_TESTS)
  # A build that dies at a named step of a safe write, for the kill test; never installed. Its
  # write steps stand in for the library's.
  add_executable(pripomen-list-stopping ${list_main} lists/write_steps_stop.cpp
    platform/kill_self_${PRIPOMEN_SYSTEM}.cpp)
  target_link_libraries(pripomen-list-stopping PRIVATE pripomen_lists)

  if(PRIPOMEN_SYSTEM STREQUAL "windows")
    target_link_options(pripomen-list-stopping PRIVATE -municode -static)
  endif()
endif()

if(PRIPOMEN_TESTS AND NOT PRIPOMEN_SYSTEM STREQUAL "windows")
  # The built tools as a user runs them, and pripomen on what they write.
  add_executable(pripomen_list_end_to_end_tests
    tests/list_tool_import_test.cpp
    tests/list_tool_test.cpp
    tests/list_tool_language_test.cpp
    tests/list_tool_writers_test.cpp
    tests/list_tool.cpp
    tests/reminders_test.cpp
    tests/program.cpp)
  target_link_libraries(pripomen_list_end_to_end_tests PRIVATE pripomen_test_runner
                        GTest::gtest_main)
  if(PRIPOMEN_SANITIZE)
    set(pripomen_sanitized 1)
  else()
    set(pripomen_sanitized 0)
  endif()
  target_compile_definitions(pripomen_list_end_to_end_tests PRIVATE
    PRIPOMEN_BINARY="$<TARGET_FILE:pripomen>"
    PRIPOMEN_LIST_BINARY="$<TARGET_FILE:pripomen-list>"
    PRIPOMEN_LIST_STOPPING_BINARY="$<TARGET_FILE:pripomen-list-stopping>"
    PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    PRIPOMEN_SANITIZED=${pripomen_sanitized})
  add_dependencies(pripomen_list_end_to_end_tests pripomen pripomen-list pripomen-list-stopping)
  gtest_discover_tests(pripomen_list_end_to_end_tests DISCOVERY_MODE PRE_TEST)
endif()

# The nearest letters of names: lists/nearest_letter_table.inc is made from the Unicode
# character database (Debian's unicode-data) by make_nearest_letters and committed; a test
# fails when it no longer matches the database installed.
if(NOT CMAKE_CROSSCOMPILING)
  set(pripomen_unicode_data /usr/share/unicode/UnicodeData.txt)
  add_executable(make_nearest_letters tools/make_nearest_letters.cpp)
  # Not part of the build: rewrites the committed table after the database changes.
  add_custom_target(nearest_letters
    COMMAND make_nearest_letters ${pripomen_unicode_data}
            ${CMAKE_CURRENT_SOURCE_DIR}/lists/nearest_letter_table.inc
    COMMENT "Making lists/nearest_letter_table.inc from ${pripomen_unicode_data}"
    VERBATIM)
  if(PRIPOMEN_TESTS)
    add_test(NAME nearest_letter_table
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/nearest_letter_table_test.sh
              $<TARGET_FILE:make_nearest_letters> ${pripomen_unicode_data}
              ${CMAKE_CURRENT_SOURCE_DIR}/lists/nearest_letter_table.inc)
    set_tests_properties(nearest_letter_table PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endif()

if(PRIPOMEN_TESTS)
  # The Czech catalog whole: checked by msgfmt, and holding every message of the sources.
  add_test(NAME czech_catalog
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/po_test.sh ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(czech_catalog PROPERTIES SKIP_RETURN_CODE 77)
endif()
