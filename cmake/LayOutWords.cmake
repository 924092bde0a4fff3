# Copies the bundled words into the program folder. A program folder laid out
# before the words were sorted into lessons still holds them flat in Parole
# itself, so every word would be dealt twice: a flat file byte-identical to a
# bundled file now in a lesson is one the build put there, and is removed.
# Anything else in the folder is the teacher's and stays.
file(GLOB lesson_files RELATIVE ${SOURCE} ${SOURCE}/*/*)
foreach(relative IN LISTS lesson_files)
  get_filename_component(name ${relative} NAME)
  set(flat ${TARGET}/${name})
  if(EXISTS ${flat} AND NOT IS_DIRECTORY ${flat} AND NOT IS_SYMLINK ${flat})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/${relative} ${flat}
                    RESULT_VARIABLE differs)
    if(differs EQUAL 0)
      file(REMOVE ${flat})
    endif()
  endif()
endforeach()
file(COPY ${SOURCE}/ DESTINATION ${TARGET})
