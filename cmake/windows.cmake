# The Windows build (cmake/mingw-w64.cmake): its unit tests, run under Wine, and its packages.
