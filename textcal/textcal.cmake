# textcal/: the short text and the number, text and calendar helpers of the run. Includes only
# textcal/.
pripomen_folder_sources(textcal_sources textcal)
add_library(pripomen_textcal STATIC ${textcal_sources})
pripomen_folder_tests(textcal_tests textcal)
