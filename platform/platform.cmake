# platform/: the system code of both programs and nothing else: NAME.h with NAME_posix.cpp and
# NAME_windows.cpp for each concept (a few are one system's alone), or a variant picked by what
# the system has (access_list_acl, access_list_none). Includes only platform/, text/ and
# textcal/: never the layers above it.
set(S ${PRIPOMEN_SYSTEM})

# What pripomen runs over: the console, the date, text files, DOS's error numbers, standard
# error's text, the process; Windows' command line comes in UTF-16.
pripomen_this_system(platform_sources
  platform/arguments_windows.cpp
  platform/charset_${S}.cpp
  platform/console_${S}.cpp
  platform/date_${S}.cpp
  platform/dos_error_${S}.cpp
  platform/error_stream_${S}.cpp
  platform/process_${S}.cpp
  platform/text_file_${S}.cpp
  platform/write_${S}.cpp)
add_library(pripomen_platform STATIC ${platform_sources})
target_link_libraries(pripomen_platform PUBLIC pripomen_text)

# What pripomen-list runs over besides: files replaced safely with their access, the list's
# lock, the edit's private folder, its signals and editor, streams and the terminal, the
# desktop's notification, the log-in hook, the user's folders and language, the system's texts.
# A write past the file size limit fails as any other write does.
pripomen_this_system(list_platform_sources
  platform/autostart_${S}.cpp
  platform/edit_signals_${S}.cpp
  platform/editor_${S}.cpp
  platform/file_access_${S}.cpp
  platform/file_replace_${S}.cpp
  platform/file_size_signal_posix.cpp
  platform/file_tag_windows.cpp
  platform/lock_file_${S}.cpp
  platform/notification_${S}.cpp
  platform/private_dir_${S}.cpp
  platform/streams_${S}.cpp
  platform/system_error_windows.cpp
  platform/system_texts_${S}.cpp
  platform/terminal_${S}.cpp
  platform/terminal_text_posix.cpp
  platform/ui_language_${S}.cpp
  platform/user_paths_${S}.cpp)
add_library(pripomen_list_platform STATIC ${list_platform_sources})
target_link_libraries(pripomen_list_platform PUBLIC pripomen_platform)

if(S STREQUAL "windows")
  # A new list's security descriptor is advapi32's; the tray notification and the Startup
  # folder's shortcut are the shell's.
  target_link_libraries(pripomen_list_platform PUBLIC advapi32 shell32 ole32 uuid user32 gdi32)
else()
  # A new list keeps the old one's access list (ACL) through libacl, as the system's own tools
  # do. Without it the tool is built all the same, and says so where a list has an ACL.
  find_library(PRIPOMEN_ACL_LIBRARY acl)
  find_path(PRIPOMEN_ACL_INCLUDE sys/acl.h)
  if(PRIPOMEN_ACL_LIBRARY AND PRIPOMEN_ACL_INCLUDE)
    target_sources(pripomen_list_platform PRIVATE platform/access_list_acl.cpp)
    target_include_directories(pripomen_list_platform PRIVATE ${PRIPOMEN_ACL_INCLUDE})
    target_link_libraries(pripomen_list_platform PUBLIC ${PRIPOMEN_ACL_LIBRARY})
    set(pripomen_acl ON)
  else()
    message(STATUS "libacl not found: pripomen-list keeps no list's ACL (Debian: libacl1-dev)")
    target_sources(pripomen_list_platform PRIVATE platform/access_list_none.cpp)
    set(pripomen_acl OFF)
  endif()
  # The desktop's notifications come over the session D-Bus, through sd-bus, linked as a shared
  # library: the package depends on it (dpkg-shlibdeps), and nothing of it is built in.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PRIPOMEN_SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
  target_link_libraries(pripomen_list_platform PUBLIC PkgConfig::PRIPOMEN_SYSTEMD)
  # Where the package puts the name-day calendar, for setup.
  include(GNUInstallDirs)
  set_source_files_properties(platform/user_paths_posix.cpp PROPERTIES
    COMPILE_DEFINITIONS PRIPOMEN_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/pripomen")
endif()

# The platform's unit tests: pripomen's with the run's tests, pripomen-list's with the tool's.
pripomen_this_system(platform_tests
  platform/charset_posix_test.cpp
  platform/dos_error_posix_test.cpp
  platform/dos_error_windows_test.cpp
  platform/text_file_posix_test.cpp
  platform/text_file_windows_test.cpp)
pripomen_this_system(list_platform_tests
  platform/file_replace_posix_test.cpp
  platform/streams_posix_test.cpp)
