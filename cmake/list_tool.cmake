# pripomen-list: checks, exports, imports and edits the lists. It links the program's own reading
# code and tables, so it reads a list exactly as a run does.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/man_pages.cmake)

# What reads lists and the calendar; the calendar's generator needs only this.
add_library(pripomen_list_reading STATIC
  lists/list_text.cpp
  lists/name_calendar.cpp
  lists/unicode.cpp
  platform/trouble.cpp)
target_link_libraries(pripomen_list_reading PUBLIC pripomen_core)

# The shipped calendar, read at build time as a run reads it and built into the tool. The
# generator is built from the sources themselves: the libraries may hold link-time-optimised
# objects that another compiler's linker (the fuzz build's) cannot read. A build for another
# system (Windows) runs the one that a build for this machine makes.
if(CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/host_tools.cmake)
  set(calendar_generator ${pripomen_host_calendar_generator})
  set(calendar_generator_depends pripomen_host_tools ${pripomen_host_calendar_generator})
else()
  set(calendar_generator_sources tools/make_calendar_source.cpp)
  foreach(library pripomen_core pripomen_platform pripomen_list_reading)
    get_target_property(library_sources ${library} SOURCES)
    list(APPEND calendar_generator_sources ${library_sources})
  endforeach()
  add_executable(make_calendar_source ${calendar_generator_sources} platform/date_posix.cpp)
  target_include_directories(make_calendar_source PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set(calendar_generator make_calendar_source)
  set(calendar_generator_depends make_calendar_source)
endif()
set(pripomen_calendar_source ${CMAKE_CURRENT_BINARY_DIR}/generated/built_in_calendar.cpp)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_custom_command(OUTPUT ${pripomen_calendar_source}
  COMMAND ${calendar_generator} ${CMAKE_CURRENT_SOURCE_DIR}/examples/svatky.txt
          ${pripomen_calendar_source}
  DEPENDS ${calendar_generator_depends} ${CMAKE_CURRENT_SOURCE_DIR}/examples/svatky.txt
  COMMENT "Building the name-day calendar into pripomen-list"
  VERBATIM)

add_library(pripomen_lists STATIC
  lists/advice.cpp
  lists/charset_judgement.cpp
  lists/check.cpp
  lists/code_pages.cpp
  lists/commands.cpp
  lists/contacts.cpp
  lists/date_findings.cpp
  lists/edit.cpp
  lists/export.cpp
  lists/finding_words.cpp
  lists/import.cpp
  lists/content_digest.cpp
  lists/kept_text_files.cpp
  lists/kept_texts.cpp
  lists/leftovers.cpp
  lists/line_findings.cpp
  lists/list_names.cpp
  lists/output.cpp
  lists/run_fate.cpp
  lists/safe_write.cpp
  lists/shell_word.cpp
  lists/system_texts.cpp
  lists/text_encoding.cpp
  lists/text_import.cpp
  lists/vcard.cpp
  lists/written_dates.cpp
  # The tool's system code: one file per concept and system. Both shells' words are pure text,
  # built everywhere, and so is the search for Windows' editor.
  platform/edit_signals_${PRIPOMEN_SYSTEM}.cpp
  platform/editor_${PRIPOMEN_SYSTEM}.cpp
  platform/file_access_${PRIPOMEN_SYSTEM}.cpp
  platform/file_replace_${PRIPOMEN_SYSTEM}.cpp
  platform/list_lock_${PRIPOMEN_SYSTEM}.cpp
  platform/private_dir_${PRIPOMEN_SYSTEM}.cpp
  platform/program_search.cpp
  platform/shell_words_cmd.cpp
  platform/shell_words_sh.cpp
  platform/shell_words_${PRIPOMEN_SYSTEM}.cpp
  platform/streams_${PRIPOMEN_SYSTEM}.cpp
  platform/system_texts_${PRIPOMEN_SYSTEM}.cpp
  platform/terminal_${PRIPOMEN_SYSTEM}.cpp
  ${pripomen_calendar_source})
target_link_libraries(pripomen_lists PUBLIC pripomen_list_reading)
target_compile_definitions(pripomen_lists PRIVATE PRIPOMEN_VERSION="${PROJECT_VERSION}")

if(PRIPOMEN_SYSTEM STREQUAL "windows")
  # Windows' words for errors and paths; its entry takes the arguments in UTF-16.
  target_sources(pripomen_lists PRIVATE platform/file_tag_windows.cpp
    platform/system_error_windows.cpp)
  target_link_libraries(pripomen_lists PUBLIC advapi32)
  set(list_main lists/main_windows.cpp)
else()
  # A write past the file size limit fails as any other write does. A terminal shows text in
  # its own character set (a console takes UTF-16 whatever its code page).
  target_sources(pripomen_lists PRIVATE platform/file_size_signal_posix.cpp
    platform/terminal_text_posix.cpp)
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
endif()

add_executable(pripomen-list ${list_main} lists/write_steps_shipped.cpp)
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
  # A build that dies at a named step of a safe write, for the kill test; never installed.
  add_executable(pripomen-list-stopping ${list_main} lists/write_steps_stop.cpp
    platform/kill_self_${PRIPOMEN_SYSTEM}.cpp)
  target_link_libraries(pripomen-list-stopping PRIVATE pripomen_lists)

  add_executable(pripomen_list_unit_tests
    lists/advice_test.cpp
    lists/charset_judgement_test.cpp
    lists/check_test.cpp
    lists/contacts_test.cpp
    lists/content_digest_test.cpp
    lists/date_findings_test.cpp
    lists/export_test.cpp
    lists/import_test.cpp
    lists/kept_texts_test.cpp
    lists/line_findings_test.cpp
    lists/list_names_test.cpp
    lists/name_calendar_test.cpp
    lists/run_fate_test.cpp
    lists/shell_word_${PRIPOMEN_SYSTEM}_test.cpp
    lists/safe_write_${PRIPOMEN_SYSTEM}_test.cpp
    lists/text_encoding_test.cpp
    lists/text_import_test.cpp
    lists/unicode_test.cpp
    lists/vcard_test.cpp
    platform/program_search_test.cpp
    lists/write_steps_shipped.cpp
    tests/fixture_dir.cpp)
  target_include_directories(pripomen_list_unit_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(pripomen_list_unit_tests PRIVATE pripomen_lists GTest::gtest_main)
  target_compile_definitions(pripomen_list_unit_tests PRIVATE
    PRIPOMEN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(PRIPOMEN_SYSTEM STREQUAL "windows")
    # Run under Wine from the Linux build's tests (cmake/wine_tests.cmake).
    target_sources(pripomen_list_unit_tests PRIVATE platform/list_lock_windows_test.cpp)
    target_link_options(pripomen-list-stopping PRIVATE -municode -static)
    target_link_options(pripomen_list_unit_tests PRIVATE -static)
  else()
    # The code pages against iconv's, and reading a list as the run does, FIFOs among them.
    target_sources(pripomen_list_unit_tests PRIVATE
      lists/code_pages_test.cpp lists/list_text_test.cpp platform/file_replace_posix_test.cpp
      lists/kept_text_files_test.cpp lists/leftovers_test.cpp
      platform/list_lock_posix_test.cpp platform/private_dir_posix_test.cpp
      platform/shell_words_test.cpp
      platform/trouble_test.cpp)
    if(pripomen_acl)
      target_sources(pripomen_list_unit_tests PRIVATE platform/file_access_posix_test.cpp)
    endif()
    gtest_discover_tests(pripomen_list_unit_tests DISCOVERY_MODE PRE_TEST)
  endif()
endif()

if(PRIPOMEN_TESTS AND NOT PRIPOMEN_SYSTEM STREQUAL "windows")
  # The built tools as a user runs them, and pripomen on what they write.
  add_executable(pripomen_list_end_to_end_tests
    tests/list_tool_test.cpp
    tests/list_tool_writers_test.cpp
    tests/list_tool.cpp
    tests/program.cpp
    tests/fixture_dir.cpp)
  target_include_directories(pripomen_list_end_to_end_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(pripomen_list_end_to_end_tests PRIVATE GTest::gtest_main util)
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
    PRIPOMEN_VERSION="${PROJECT_VERSION}"
    PRIPOMEN_SANITIZED=${pripomen_sanitized})
  add_dependencies(pripomen_list_end_to_end_tests pripomen pripomen-list pripomen-list-stopping)
  gtest_discover_tests(pripomen_list_end_to_end_tests DISCOVERY_MODE PRE_TEST)
endif()
