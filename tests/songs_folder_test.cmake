# The build's songs folder set-up (SCRIPT) on a project and a build of its own below WORK:
# the folder and the link are made, songs survive removing the build, the demo never
# replaces a file of its name, and the songs of an earlier build's own folder move over.
cmake_minimum_required(VERSION 3.25)

set(project "${WORK}/project")
set(build "${project}/build")
set(songs "${project}/songs")
set(link "${build}/data/songs")
set(demo "${WORK}/demo.dat")

function(run_setup)
  file(MAKE_DIRECTORY "${build}/data")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSONGS=${songs} -DLINK=${link} -DDEMO=${demo} -P ${SCRIPT}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the set-up failed: ${result}")
  endif()
endfunction()

function(expect_file path content)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "missing: ${path}")
  endif()
  file(READ "${path}" got)
  if(NOT "${got}" STREQUAL "${content}")
    message(FATAL_ERROR "${path} holds \"${got}\", expected \"${content}\"")
  endif()
endfunction()

function(expect_link)
  if(NOT IS_SYMLINK "${link}")
    message(FATAL_ERROR "${link} is no link")
  endif()
  file(READ_SYMLINK "${link}" target)
  if(NOT "${target}" STREQUAL "${songs}")
    message(FATAL_ERROR "${link} links to ${target}, not to ${songs}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${project}")
file(WRITE "${demo}" "the demo")

# A fresh clone: the folder is made, linked, and given the demo.
run_setup()
expect_link()
expect_file("${songs}/demo.dat" "the demo")

# A song saved through the link, the demo changed by its user, the build removed and made again.
file(WRITE "${link}/tune.dat" "a tune")
file(WRITE "${link}/demo.dat" "my demo")
execute_process(COMMAND ${CMAKE_COMMAND} -E rm -rf "${build}")
run_setup()
expect_link()
expect_file("${songs}/tune.dat" "a tune")
expect_file("${songs}/demo.dat" "my demo")
expect_file("${link}/tune.dat" "a tune")

# A link left pointing elsewhere (the project moved) is made again.
file(REMOVE "${link}")
file(CREATE_LINK "${WORK}/elsewhere" "${link}" SYMBOLIC)
run_setup()
expect_link()

# An earlier build's own songs folder: its songs move over, but never onto a namesake, and
# then the folder stays as it is until it is empty.
file(REMOVE "${link}")
file(WRITE "${link}/old.dat" "an old song")
file(WRITE "${link}/.hidden" "hidden")
file(WRITE "${link}/tune.dat" "another tune")
run_setup()
expect_file("${songs}/old.dat" "an old song")
expect_file("${songs}/.hidden" "hidden")
expect_file("${songs}/tune.dat" "a tune")
expect_file("${link}/tune.dat" "another tune")
if(IS_SYMLINK "${link}" OR EXISTS "${link}/old.dat")
  message(FATAL_ERROR "the earlier folder should hold only the namesake")
endif()
file(REMOVE "${link}/tune.dat")
run_setup()
expect_link()
expect_file("${songs}/tune.dat" "a tune")

file(REMOVE_RECURSE "${WORK}")
