# reminder/: the run's core: the list format, the line reader, the date groups and their window,
# the reminder row, the usage and the run. Its rules include only reminder/ and textcal/; the run
# itself calls the run time (runtime/) and the platform.
pripomen_folder_sources(reminder_sources reminder)
add_library(pripomen_core STATIC ${reminder_sources})
target_link_libraries(pripomen_core PUBLIC pripomen_textcal pripomen_runtime)
pripomen_folder_tests(reminder_tests reminder)
