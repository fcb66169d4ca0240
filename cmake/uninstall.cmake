# Removes what `cmake --install` put in place, as the install_manifest.txt it
# wrote lists it, under the same DESTDIR, if any; then the package's own
# folder of documents, once empty. Run as the uninstall target:
#   cmake --build build --target uninstall
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (cmake --install writes it).")
endif()
file(STRINGS "${MANIFEST}" installed)
# cpack writes the same list for what it installs into its own folder, with
# paths such as /usr/bin/viewpoint_drive: a file there that a Debian package
# holds is the package's to remove, and then nothing is removed.
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY AND "$ENV{DESTDIR}" STREQUAL "")
  foreach(file IN LISTS installed)
    execute_process(COMMAND ${DPKG_QUERY} -S "${file}" RESULT_VARIABLE not_packaged OUTPUT_VARIABLE owner
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(not_packaged EQUAL 0)
      message(FATAL_ERROR "Nothing removed: a Debian package holds ${file} (${owner}). ${MANIFEST} may "
                          "be cpack's list; apt remove viewpoint-drive removes the package.")
    endif()
  endforeach()
endif()
set(document_folders)
foreach(file IN LISTS installed)
  set(path "$ENV{DESTDIR}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(FATAL_ERROR "Could not remove ${path}")
    endif()
  else()
    message(STATUS "Already gone: ${path}")
  endif()
  if(path MATCHES "^(.*/doc/viewpoint-drive)/")
    list(APPEND document_folders "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES document_folders)
foreach(folder IN LISTS document_folders)
  file(GLOB_RECURSE left "${folder}/*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    message(STATUS "Removing ${folder}")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
