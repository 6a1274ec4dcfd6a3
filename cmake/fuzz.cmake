# The libFuzzer target: the whole run in-process, on lists and a date made from arbitrary bytes.
# Built only with PRIPOMEN_FUZZ=ON and clang, where the libraries themselves are built for
# coverage and the sanitizers (CMakeLists.txt); scripts/fuzz configures, builds and runs it.
if(PRIPOMEN_FUZZ)
  # The console start and the date of the fuzz folder stand in for the platform's, so the screen
  # stays in memory and today is what the input says.
  add_executable(pripomen_fuzzer
    fuzz/pripomen_fuzzer.cpp
    fuzz/fixed_date.cpp
    fuzz/console_start_memory.cpp)
  target_link_libraries(pripomen_fuzzer PRIVATE pripomen_core)

  # Windows' command line, UTF-16, as the run's UTF-8 and back; and split into arguments.
  add_executable(pripomen_utf16_fuzzer fuzz/utf16_fuzzer.cpp)
  add_executable(pripomen_command_line_fuzzer fuzz/command_line_fuzzer.cpp)
  foreach(target pripomen_utf16_fuzzer pripomen_command_line_fuzzer)
    target_link_libraries(${target} PRIVATE pripomen_text)
  endforeach()
  foreach(target pripomen_fuzzer pripomen_utf16_fuzzer pripomen_command_line_fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
