# libFuzzer targets of pripomen-list: the vCard reader, the export/import round trip, check
# against the run's own reading, the readers of natural lines and spreadsheets, and all of them
# on inputs grown large from small seeds. Built with
# PRIPOMEN_FUZZ=ON and clang, as pripomen_fuzzer is; scripts/fuzz builds and runs them.
if(PRIPOMEN_FUZZ)
  foreach(target vcard_fuzzer text_round_trip_fuzzer check_fuzzer natural_text_fuzzer
                 spreadsheet_fuzzer name_lookup_fuzzer large_input_fuzzer edited_text_fuzzer)
    add_executable(${target} fuzz/${target}.cpp fuzz/memory_file.cpp)
    target_link_libraries(${target} PRIVATE pripomen_lists)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
