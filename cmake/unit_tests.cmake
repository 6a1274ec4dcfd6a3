# The unit tests of the libraries, one list for each of the two programs' layers and both
# systems: a file named NAME_posix_test.cpp or NAME_windows_test.cpp is built on its system only.
# The Linux build runs them as its tests; the Windows build's run under Wine, from the Linux
# build's tests (cmake/wine_tests.cmake).

pripomen_this_system(unit_test_sources
  textcal/short_text_test.cpp
  textcal/helpers_test.cpp
  platform/charset_posix_test.cpp
  platform/command_line_test.cpp
  platform/console_test.cpp
  platform/console_windows_test.cpp
  platform/dos_error_posix_test.cpp
  platform/dos_error_windows_test.cpp
  platform/kamenicky_test.cpp
  platform/text_file_posix_test.cpp
  platform/text_file_windows_test.cpp
  platform/utf16_test.cpp
  reminder/line_reader_test.cpp
  reminder/date_window_test.cpp
  reminder/check_entry_test.cpp
  reminder/show_reminder_test.cpp
  reminder/run_posix_test.cpp)
add_executable(pripomen_unit_tests ${unit_test_sources})
target_link_libraries(pripomen_unit_tests PRIVATE pripomen_core pripomen_test_fixtures
                      GTest::gtest_main)

pripomen_this_system(list_unit_test_sources
  lists/advice_test.cpp
  lists/ahead_test.cpp
  lists/catalog_test.cpp
  lists/charset_judgement_test.cpp
  lists/check_test.cpp
  lists/code_pages_posix_test.cpp
  lists/contacts_test.cpp
  lists/content_digest_test.cpp
  lists/date_findings_test.cpp
  lists/export_test.cpp
  lists/ics_test.cpp
  lists/import_test.cpp
  lists/kept_text_files_posix_test.cpp
  lists/kept_texts_test.cpp
  lists/leftovers_posix_test.cpp
  lists/line_findings_test.cpp
  lists/list_names_test.cpp
  lists/list_text_posix_test.cpp
  lists/name_calendar_test.cpp
  lists/natural_text_test.cpp
  lists/nearest_letter_test.cpp
  lists/run_fate_test.cpp
  lists/safe_write_posix_test.cpp
  lists/safe_write_windows_test.cpp
  lists/setup_posix_test.cpp
  lists/shell_word_posix_test.cpp
  lists/shell_word_windows_test.cpp
  lists/spool_test.cpp
  lists/office_file_test.cpp
  lists/spreadsheet_test.cpp
  lists/text_encoding_test.cpp
  lists/text_import_test.cpp
  lists/unicode_test.cpp
  lists/vcard_test.cpp
  platform/file_replace_posix_test.cpp
  platform/list_lock_posix_test.cpp
  platform/list_lock_windows_test.cpp
  platform/private_dir_posix_test.cpp
  platform/program_search_test.cpp
  platform/shell_words_test.cpp
  platform/streams_posix_test.cpp
  platform/trouble_test.cpp
  platform/ui_language_test.cpp)
add_executable(pripomen_list_unit_tests ${list_unit_test_sources})
target_link_libraries(pripomen_list_unit_tests PRIVATE pripomen_lists pripomen_test_fixtures
                      GTest::gtest_main)
# Keeping a list's ACL is tested where the tool was built with libacl (cmake/list_tool.cmake).
if(pripomen_acl)
  target_sources(pripomen_list_unit_tests PRIVATE platform/file_access_posix_test.cpp)
endif()

foreach(target pripomen_unit_tests pripomen_list_unit_tests)
  target_compile_definitions(${target} PRIVATE PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(PRIPOMEN_SYSTEM STREQUAL "windows")
    target_link_options(${target} PRIVATE -static)
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
  endif()
endforeach()
