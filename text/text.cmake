# text/: text both programs share, the same on every system: Kamenický and the code pages,
# UTF-8 and UTF-16, Unicode letters and the nearest letters of names, glyphs, the digest, the
# words of both shells, Windows' command line and its program search, and pripomen-list's one
# error type and the door of its messages with their catalog. Includes only text/ and textcal/.
pripomen_folder_sources(text_sources text)
add_library(pripomen_text STATIC ${text_sources})
target_link_libraries(pripomen_text PUBLIC pripomen_textcal)
# The messages of each language, po/CODE.po, built in as its catalog's bytes (read when the
# first is needed); generated/catalogs.h lists them by code for text/translate, which gives
# them to the languages of text/language's table. A new po/CODE.po is found by the next build.
file(GLOB pripomen_catalogs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(catalog_heads "")
set(catalog_rows "")
foreach(po IN LISTS pripomen_catalogs)
  get_filename_component(code ${po} NAME_WE)
  if(NOT code MATCHES "^[a-z]+$")
    message(FATAL_ERROR "${po}: a catalog is named by its language's code, po/CODE.po")
  endif()
  pripomen_embed(TARGET pripomen_text FILE ${po} SYMBOL text::CatalogBytes_${code})
  string(APPEND catalog_heads "#include \"generated/embedded/CatalogBytes_${code}.h\"\n")
  string(APPEND catalog_rows "    {\"${code}\", &CatalogBytes_${code}},\n")
endforeach()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/catalogs.h
     "// Made by text/text.cmake: the catalogs of po/, by their language's code.\n#pragma once\n\n"
     "#include <string_view>\n\n${catalog_heads}\nnamespace text {\n\n"
     "struct CatalogText {\n  const char* code;\n  std::string_view (*bytes)();\n};\n\n"
     "// Ended by a row of nullptr.\ninline constexpr CatalogText kCatalogTexts[] = {\n"
     "${catalog_rows}    {nullptr, nullptr},\n};\n\n}  // namespace text\n")
configure_file(${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/catalogs.h
               ${CMAKE_BINARY_DIR}/generated/catalogs.h COPYONLY)
pripomen_folder_tests(text_tests text)
