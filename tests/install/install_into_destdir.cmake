# Installs a build into an empty DESTDIR under the prefix /usr, as a package does, and compares
# the files that arrive with the list of those expected.
#   cmake -DBUILD_DIR=... -DDESTDIR=... -DEXPECTED_FILES=... -P install_into_destdir.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DESTDIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${DESTDIR}"
          "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
  RESULT_VARIABLE status
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${log}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${DESTDIR}" "${DESTDIR}/*")
file(STRINGS "${EXPECTED_FILES}" expected REGEX "^[^#]")
set(missing ${expected})
set(unexpected ${installed})
if(installed)
  list(REMOVE_ITEM missing ${installed})
endif()
if(expected)
  list(REMOVE_ITEM unexpected ${expected})
endif()
if(missing OR unexpected)
  foreach(list missing unexpected)
    if(NOT ${list})
      set(${list} "(none)")
    endif()
  endforeach()
  list(JOIN missing "\n  " missing)
  list(JOIN unexpected "\n  " unexpected)
  message(FATAL_ERROR "The installed files differ from ${EXPECTED_FILES}.\n"
                      "Missing:\n  ${missing}\nNot expected:\n  ${unexpected}")
endif()
list(LENGTH installed count)
message(STATUS "${count} files installed, as expected")
