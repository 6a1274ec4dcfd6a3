# libFuzzer targets of pripomen-list: the vCard reader, the export/import round trip, and check
# against the run's own reading. Built with PRIPOMEN_FUZZ=ON and clang, as pripomen_fuzzer is;
# scripts/fuzz builds and runs them.
if(PRIPOMEN_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Every source they run, built once for coverage and the sanitizers.
  set(list_fuzz_sources)
  foreach(library pripomen_core pripomen_platform pripomen_list_reading pripomen_lists)
    get_target_property(library_sources ${library} SOURCES)
    list(APPEND list_fuzz_sources ${library_sources})
  endforeach()
  add_library(list_fuzz_objects OBJECT
    ${list_fuzz_sources}
    platform/date_posix.cpp
    lists/write_steps_shipped.cpp
    fuzz/memory_file.cpp)
  target_include_directories(list_fuzz_objects PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(list_fuzz_objects PRIVATE PRIPOMEN_VERSION="${PROJECT_VERSION}")
  set(list_fuzz_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  target_compile_options(list_fuzz_objects PRIVATE -fsanitize=fuzzer-no-link ${list_fuzz_flags})
  foreach(target vcard_fuzzer text_round_trip_fuzzer check_fuzzer)
    add_executable(${target} fuzz/${target}.cpp $<TARGET_OBJECTS:list_fuzz_objects>)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer ${list_fuzz_flags})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    # The new list's ACL is libacl's (cmake/list_tool.cmake).
    if(pripomen_acl)
      target_link_libraries(${target} PRIVATE ${PRIPOMEN_ACL_LIBRARY})
    endif()
  endforeach()
endif()
