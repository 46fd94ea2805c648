# Run at every build (cmake -P) with SONGS, the songs folder at the project's root, LINK, the
# songs folder of the build's data folder, and DEMO, the demo song the build saved.
# Songs live in SONGS, which `rm -rf build` leaves alone; LINK is a link to it.
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SONGS}")
  file(MAKE_DIRECTORY "${SONGS}")
  message(STATUS "Songs are kept in ${SONGS}")
endif()

# An earlier build kept its songs in a folder of its own there: they move over, never onto a
# namesake. What cannot move stays where it is, and so does the folder.
if(IS_DIRECTORY "${LINK}" AND NOT IS_SYMLINK "${LINK}")
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${LINK}" "${LINK}/*")
  set(kept "")
  foreach(entry IN LISTS entries)
    if(EXISTS "${SONGS}/${entry}" OR IS_SYMLINK "${SONGS}/${entry}")
      list(APPEND kept "${entry}")
    else()
      file(RENAME "${LINK}/${entry}" "${SONGS}/${entry}")
      message(STATUS "Moved ${LINK}/${entry} to ${SONGS}/")
    endif()
  endforeach()
  if(kept)
    message(WARNING "${SONGS} already holds files named ${kept}: they stay in ${LINK}, "
                    "which is used as the songs folder until it is empty")
    return()
  endif()
  file(REMOVE_RECURSE "${LINK}")
endif()

# A link to another folder (the project was moved) is made again.
if(IS_SYMLINK "${LINK}")
  file(READ_SYMLINK "${LINK}" target)
  if(NOT "${target}" STREQUAL "${SONGS}")
    file(REMOVE "${LINK}")
  endif()
endif()
if(NOT IS_SYMLINK "${LINK}")
  file(CREATE_LINK "${SONGS}" "${LINK}" SYMBOLIC)
endif()

# The demo only where no file of its name is: a user's own version of it stays.
get_filename_component(demoName "${DEMO}" NAME)
if(NOT EXISTS "${SONGS}/${demoName}" AND NOT IS_SYMLINK "${SONGS}/${demoName}")
  file(COPY_FILE "${DEMO}" "${SONGS}/${demoName}")
  message(STATUS "The demo song is ${SONGS}/${demoName}")
endif()
