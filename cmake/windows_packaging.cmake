# The Windows build's packages: a zip and an installer, each with everything in one folder.

# Everything in one folder, as Windows programs are laid out: the program, the calendar, the
# sample list and a README in Czech, README-en.txt in English, that Notepad shows right (UTF-8
# with a BOM, CR LF line ends). The licence goes with every copy: at the end of each README, and
# on the installer's first page.
set(windows_licence ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE licence_text)
string(ASCII 239 187 191 utf8_bom)
set(windows_readmes)
foreach(readme README.txt README-en.txt)
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/windows/${readme} readme_text)
  string(CONFIGURE "${readme_text}" readme_text @ONLY)
  string(APPEND readme_text "\n\nLicence\n-------\n\n${licence_text}")
  string(REPLACE "\n" "\r\n" readme_text "${readme_text}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${readme} "${utf8_bom}${readme_text}")
  list(APPEND windows_readmes ${CMAKE_CURRENT_BINARY_DIR}/${readme})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_CURRENT_SOURCE_DIR}/windows/${readme})
endforeach()
string(REPLACE "\n" "\r\n" licence_text "${licence_text}")
file(WRITE ${windows_licence} "${licence_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)

# Each program's icon (windows/pripomen.ico, drawn by windows/make_icon.py) and its version
# information, from project(VERSION).
enable_language(RC)
function(pripomen_windows_resources target description)
  set(PRIPOMEN_RC_NAME ${target})
  set(PRIPOMEN_RC_FILE ${target}.exe)
  set(PRIPOMEN_RC_DESCRIPTION "${description}")
  set(PRIPOMEN_RC_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/pripomen.ico)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/version.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
               ${CMAKE_CURRENT_SOURCE_DIR}/windows/pripomen.ico)
endfunction()
pripomen_windows_resources(pripomen "Připomínky narozenin a svátků")
pripomen_windows_resources(pripomen-list "Seznamy narozenin a svátků pro pripomen")

# pripomen-list.exe comes by cmake/list_tool.cmake.
install(TARGETS pripomen RUNTIME DESTINATION .)
install(FILES examples/svatky.txt examples/vyroci.txt ${windows_readmes} DESTINATION .)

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
    "Target amd64-unicode\n!include \"${CMAKE_CURRENT_SOURCE_DIR}/windows/user_path.nsh\"\n!include \"${CMAKE_CURRENT_SOURCE_DIR}/windows/startup.nsh\"\n!include /CHARSET=UTF8 \"${CMAKE_CURRENT_SOURCE_DIR}/windows/start_menu.nsh\"")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "Call PripomenAddToUserPath")
# Before the files go: the program itself finds the shortcuts that run it.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "Call un.PripomenRemoveStartupShortcuts\nCall un.PripomenRemoveFromUserPath")

# The Start menu's entries, and the program's icon for the installer and Settings > Apps.
set(CPACK_NSIS_CREATE_ICONS_EXTRA "Call PripomenCreateStartMenu")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Call un.PripomenDeleteStartMenu")
set(CPACK_NSIS_INSTALLED_ICON_NAME pripomen.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/pripomen.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/pripomen.ico)

include(CPack)
