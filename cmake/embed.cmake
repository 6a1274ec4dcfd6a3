# Data files built into a program: pripomen_embed(TARGET target FILE path SYMBOL name) gives
# target a function
#   std::string_view name();   // declared in "generated/embedded/name.h"
# that returns the file's bytes, every one as it lies. The source holding them is written at build
# time by this file in script mode (cmake -P), so that a build for another system needs no tool
# built for this machine; it is written again when the file changes.
#
# Script mode: cmake -DFILE=path -DSYMBOL=name -DOUTPUT=source.cpp -P embed.cmake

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
             "#include \"generated/embedded/${SYMBOL}.h\"\n\n"
             "namespace {\n\n"
             "const unsigned char kBytes[] = {\n${bytes}    0};\n\n"
             "}  // namespace\n\n"
             "std::string_view ${SYMBOL}() {\n"
             "  return {reinterpret_cast<const char*>(kBytes), ${size}};\n"
             "}\n")
  file(WRITE "${OUTPUT}" "${source}")
  return()
endif()

set(pripomen_embed_script ${CMAKE_CURRENT_LIST_FILE})

function(pripomen_embed)
  cmake_parse_arguments(PARSE_ARGV 0 embed "" "TARGET;FILE;SYMBOL" "")
  if(NOT embed_TARGET OR NOT embed_FILE OR NOT embed_SYMBOL OR embed_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pripomen_embed(TARGET target FILE path SYMBOL name)")
  endif()
  get_filename_component(file "${embed_FILE}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(dir ${CMAKE_BINARY_DIR}/generated/embedded)
  file(MAKE_DIRECTORY ${dir})
  # Through configure_file, which leaves an unchanged header alone: a new configure rebuilds
  # nothing that includes it.
  file(WRITE ${dir}/${embed_SYMBOL}.h.new
       "// Made by pripomen_embed: the bytes of ${embed_FILE}.\n#pragma once\n\n"
       "#include <string_view>\n\nstd::string_view ${embed_SYMBOL}();\n")
  configure_file(${dir}/${embed_SYMBOL}.h.new ${dir}/${embed_SYMBOL}.h COPYONLY)
  add_custom_command(OUTPUT ${dir}/${embed_SYMBOL}.cpp
    COMMAND ${CMAKE_COMMAND} -DFILE=${file} -DSYMBOL=${embed_SYMBOL}
            -DOUTPUT=${dir}/${embed_SYMBOL}.cpp -P ${pripomen_embed_script}
    DEPENDS ${file} ${pripomen_embed_script}
    COMMENT "Building ${embed_FILE} into ${embed_TARGET}"
    VERBATIM)
  target_sources(${embed_TARGET} PRIVATE ${dir}/${embed_SYMBOL}.cpp)
endfunction()
