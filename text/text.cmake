# text/: text both programs share, the same on every system: Kamenický and the code pages,
# UTF-8 and UTF-16, Unicode letters and the nearest letters of names, glyphs, the digest, the
# words of both shells, Windows' command line and its program search, and pripomen-list's one
# error type and the door of its messages with their catalog. Includes only text/ and textcal/.
pripomen_folder_sources(text_sources text)
add_library(pripomen_text STATIC ${text_sources})
target_link_libraries(pripomen_text PUBLIC pripomen_textcal)
# The Czech messages, built in as the catalog's bytes and read when the first is needed.
pripomen_embed(TARGET pripomen_text FILE po/cs.po SYMBOL text::CzechCatalogBytes)
pripomen_folder_tests(text_tests text)
