cmake_minimum_required(VERSION 3.25)
# Deletes every file below STAGE that is not named in LIST (relative, "/"-separated, one a
# line): pictures and fonts taken out of a manifest must not stay in the archive.
file(STRINGS ${LIST} wanted)
file(GLOB_RECURSE present RELATIVE ${STAGE} ${STAGE}/*)
foreach(file IN LISTS present)
  if(NOT file IN_LIST wanted)
    message(STATUS "Removing ${file} from the archive")
    file(REMOVE ${STAGE}/${file})
  endif()
endforeach()
