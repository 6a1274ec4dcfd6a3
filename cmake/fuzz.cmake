# The libFuzzer target: the whole run in-process, on lists and a date made from arbitrary bytes.
# Built only with PRIPOMEN_FUZZ=ON and clang; scripts/fuzz configures, builds and runs it.
option(PRIPOMEN_FUZZ "Build the libFuzzer target pripomen_fuzzer (clang only)" OFF)

if(PRIPOMEN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "PRIPOMEN_FUZZ needs clang++ (Debian: clang, libclang-rt-VERSION-dev); configure "
                  "with -DCMAKE_CXX_COMPILER=clang++. No fuzz target in this build.")
elseif(PRIPOMEN_FUZZ)
  # The same core and platform sources as the program, built for coverage and the sanitizers;
  # the console start and the date come from the fuzz folder, so the screen stays in memory and
  # today is what the input says.
  get_target_property(fuzz_core_sources pripomen_core SOURCES)
  get_target_property(fuzz_platform_sources pripomen_platform SOURCES)
  list(FILTER fuzz_platform_sources EXCLUDE REGEX "console_start_posix\\.cpp$")
  add_executable(pripomen_fuzzer
    fuzz/pripomen_fuzzer.cpp
    fuzz/fixed_date.cpp
    fuzz/console_start_memory.cpp
    ${fuzz_core_sources}
    ${fuzz_platform_sources})

  # Windows' command line, UTF-16, as the run's UTF-8 and back; and split into arguments.
  add_executable(pripomen_utf16_fuzzer fuzz/utf16_fuzzer.cpp platform/utf16.cpp platform/utf8.cpp)
  add_executable(pripomen_command_line_fuzzer
    fuzz/command_line_fuzzer.cpp platform/command_line.cpp)
  foreach(target pripomen_fuzzer pripomen_utf16_fuzzer pripomen_command_line_fuzzer)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined
                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  endforeach()
endif()
