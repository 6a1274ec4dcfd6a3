# Data files built into a program: pripomen_embed(TARGET target FILE path SYMBOL space::Name)
# gives target a function
#   namespace space { std::string_view Name(); }   // in "generated/embedded/Name.h"
# that returns the file's bytes, every one as it lies. The source holding them is written at build
# time by this file in script mode (cmake -P), so that a build for another system needs no tool
# built for this machine; it is written again when the file changes.
#
# Script mode: cmake -DFILE=path -DSPACE=space -DNAME=Name -DOUTPUT=source.cpp -P embed.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${FILE}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Sixteen bytes a line; the 0 after them gives an empty file an array all the same.
  set(bytes "")
  foreach(at RANGE 0 ${digits} 32)
    string(SUBSTRING "${hex}" ${at} 32 line)
    if(NOT line STREQUAL "")
      string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," line "${line}")
      string(APPEND bytes "    ${line}\n")
    endif()
  endforeach()
  get_filename_component(name "${FILE}" NAME)
  string(CONCAT source "// ${name}, built in by pripomen_embed; not to be edited.\n"
             "#include \"generated/embedded/${NAME}.h\"\n\n"
             "namespace ${SPACE} {\n\n"
             "namespace {\n\n"
             "const unsigned char kBytes[] = {\n${bytes}    0};\n\n"
             "}  // namespace\n\n"
             "std::string_view ${NAME}() {\n"
             "  return {reinterpret_cast<const char*>(kBytes), ${size}};\n"
             "}\n\n"
             "}  // namespace ${SPACE}\n")
  file(WRITE "${OUTPUT}" "${source}")
  return()
endif()

set(pripomen_embed_script ${CMAKE_CURRENT_LIST_FILE})

function(pripomen_embed)
  cmake_parse_arguments(PARSE_ARGV 0 embed "" "TARGET;FILE;SYMBOL" "")
  if(NOT embed_TARGET OR NOT embed_FILE OR embed_UNPARSED_ARGUMENTS OR
     NOT embed_SYMBOL MATCHES "^([a-z_]+)::([A-Za-z0-9_]+)$")
    message(FATAL_ERROR "pripomen_embed(TARGET target FILE path SYMBOL space::Name)")
  endif()
  set(space ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  get_filename_component(file "${embed_FILE}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(dir ${CMAKE_BINARY_DIR}/generated/embedded)
  # Through configure_file, which leaves an unchanged header alone: a new configure rebuilds
  # nothing that includes it.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.h
       "// Made by pripomen_embed: the bytes of ${embed_FILE}.\n#pragma once\n\n"
       "#include <string_view>\n\nnamespace ${space} {\n\nstd::string_view ${name}();\n\n"
       "}  // namespace ${space}\n")
  configure_file(${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.h ${dir}/${name}.h COPYONLY)
  add_custom_command(OUTPUT ${dir}/${name}.cpp
    COMMAND ${CMAKE_COMMAND} -DFILE=${file} -DSPACE=${space} -DNAME=${name}
            -DOUTPUT=${dir}/${name}.cpp -P ${pripomen_embed_script}
    DEPENDS ${file} ${pripomen_embed_script}
    COMMENT "Building ${embed_FILE} into ${embed_TARGET}"
    VERBATIM)
  target_sources(${embed_TARGET} PRIVATE ${dir}/${name}.cpp)
endfunction()
