# Writes the build stamps the app reads from its assets: "revision" (commit count as the revision
# number and the last commit's date), "buildversion" and "gitlasthash". Run at every build; a file
# is rewritten only when its text changes, so an unchanged tree rebuilds nothing.
#   cmake -DSOURCE_DIR=... -DOUT_DIR=... -DBUILD_VERSION=... -P build_stamps.cmake
find_package(Git QUIET)
set(rev "0")
set(date "1970-01-01 00:00:00 +0000")
set(hash "unknown")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND out)
    set(rev "${out}")
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cd --date=format:%Y-%m-%d\ %H:%M:%S\ %z
                  WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND out)
    # Offsets west of UTC are written with "+" and the sign kept in the number, as the reader
    # cuts the date at " +".
    string(REPLACE " -" " +-" out "${out}")
    set(date "${out}")
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND out)
    set(hash "${out}")
  endif()
endif()
if(NOT BUILD_VERSION)
  set(BUILD_VERSION "${rev}")
endif()

function(write_stamp name text)
  set(file "${OUT_DIR}/${name}.txt")
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

write_stamp(revision "Last Changed Rev: ${rev}\nLast Changed Date: ${date}\n")
write_stamp(buildversion "${BUILD_VERSION}\n")
write_stamp(gitlasthash "${hash}\n")
