# Run by `cmake --install` after the files are in place: the desktop's caches of
# MIME types and of the programs that open them, refreshed under the prefix as
# the package's triggers refresh them on installation, so that a lesson file
# opens with a double click after a per-user install. Staged into DESTDIR (a
# package being made) they are left alone: the package's triggers make them
# where it is installed. A command that is missing is passed over.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(data_dir "${BOLMARINDO_INSTALL_DATADIR}")
if(NOT IS_ABSOLUTE "${data_dir}")
  set(data_dir "${CMAKE_INSTALL_PREFIX}/${data_dir}")
endif()
foreach(step "update-mime-database;mime" "update-desktop-database;applications")
  list(GET step 0 command)
  list(GET step 1 folder)
  find_program(tool ${command} NO_CACHE)
  if(NOT tool)
    message(STATUS "${command} not found: ${data_dir}/${folder} left without its cache")
    continue()
  endif()
  message(STATUS "Refreshing: ${data_dir}/${folder}")
  execute_process(COMMAND "${tool}" "${data_dir}/${folder}" RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(WARNING "${command} ${data_dir}/${folder} failed (${failed})")
  endif()
  unset(tool)
endforeach()
