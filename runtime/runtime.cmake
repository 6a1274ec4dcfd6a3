# runtime/: what the run stands on where DOS stood, the same on every system: the screen's cells
# and its rows as text, the input/output result and the report that ends a failed run, the note
# on a failed list. Includes runtime/, platform/, text/ and textcal/.
pripomen_folder_sources(runtime_sources runtime)
add_library(pripomen_runtime STATIC ${runtime_sources})
target_link_libraries(pripomen_runtime PUBLIC pripomen_platform)
pripomen_folder_tests(runtime_tests runtime)
