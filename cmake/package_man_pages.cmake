# Run by CPack before it makes a package (CPACK_PRE_BUILD_SCRIPTS): every man page staged for
# the package is replaced by the copy configured for the package's own prefix, which names the
# folders the package installs, and is compressed, as Debian keeps man pages.
if(NOT CPACK_PRIPOMEN_GZIP)
  message(FATAL_ERROR "gzip was not found when the build was configured: it compresses the pages")
endif()
set(man_dir
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_PRIPOMEN_MANDIR}")
file(GLOB pages "${man_dir}/man*/*")
foreach(page IN LISTS pages)
  get_filename_component(name "${page}" NAME)
  set(for_prefix "${CPACK_PRIPOMEN_PAGES}${CPACK_PACKAGING_INSTALL_PREFIX}/${name}")
  if(NOT EXISTS "${for_prefix}")
    message(FATAL_ERROR "${name} is not configured for ${CPACK_PACKAGING_INSTALL_PREFIX}: "
                        "no ${for_prefix}")
  endif()
  configure_file("${for_prefix}" "${page}" COPYONLY)
  execute_process(COMMAND "${CPACK_PRIPOMEN_GZIP}" -9nf "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${page}")
  endif()
endforeach()
