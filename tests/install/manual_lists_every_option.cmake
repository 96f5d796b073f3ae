# Requires the manual page to describe exactly the options that `newtonroot-cli --help` lists, so
# that an option added to or dropped from the program shows up here, and to name the same version
# as `newtonroot-cli --version` and the same threshold as the help.
#   cmake -DCLI=... -DMANUAL=....1.gz -DGZIP=... -P manual_lists_every_option.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help exited with ${status}")
endif()
execute_process(COMMAND "${GZIP}" -dc "${MANUAL}" OUTPUT_VARIABLE manual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot decompress ${MANUAL}")
endif()

# Long option names: "--name" anywhere in the help; in the manual page, the "\-\-name" that
# heads an entry (.TP, then .B or .BI).
function(option_names text pattern out)
  string(REGEX MATCHALL "${pattern}[a-z][a-z-]*" matches "${text}")
  set(names)
  foreach(match IN LISTS matches)
    string(REGEX REPLACE "^${pattern}" "" name "${match}")
    list(APPEND names ${name})
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()
option_names("${help}" "--" help_options)
option_names("${manual}" "\\.TP\n\\.BI? \\\\-\\\\-" manual_options)
if(NOT help_options)
  message(FATAL_ERROR "no options found in the help text")
endif()
if(NOT help_options STREQUAL manual_options)
  message(FATAL_ERROR "The help lists the options: ${help_options}\n"
                      "the manual page describes: ${manual_options}")
endif()
message(STATUS "Both describe: ${help_options}")

# The version the program shows and the one the manual page describes: both the build's.
execute_process(COMMAND ${CLI} --version OUTPUT_VARIABLE version_text RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version_text MATCHES "^newtonroot-cli \\(newtonroot\\) ([0-9.]+)\n")
  message(FATAL_ERROR "${CLI} --version exited with ${status} and showed:\n${version_text}")
endif()
set(version ${CMAKE_MATCH_1})
if(NOT manual MATCHES "\n?\\.TH NEWTONROOT-CLI 1 \"[^\"]*\" \"newtonroot ${version}\"")
  message(FATAL_ERROR "The manual page does not describe version ${version} in its title line")
endif()

# The threshold the trace's end line names, in both.
if(NOT help MATCHES "threshold ([0-9]e-[0-9]+) reached")
  message(FATAL_ERROR "the help text names no threshold")
endif()
string(REPLACE "-" "\\-" threshold_roff "${CMAKE_MATCH_1}")
string(FIND "${manual}" "threshold ${threshold_roff} reached" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the manual page does not name the threshold ${CMAKE_MATCH_1} of the help")
endif()
message(STATUS "Both give version ${version} and the threshold ${CMAKE_MATCH_1}")
