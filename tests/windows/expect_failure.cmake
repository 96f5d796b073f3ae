# Requires the command after "--" to fail (exit status not 0) and to say EXPECTED_MESSAGE on its
# error output.
#   cmake -DEXPECTED_MESSAGE=text -P expect_failure.cmake -- COMMAND ARG...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/arguments_after_dashes.cmake)
arguments_after_dashes(command)

execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
string(FIND "${errors}" "${EXPECTED_MESSAGE}" found)
if(status EQUAL 0 OR found EQUAL -1)
  message("${command}\nexited with ${status}, printing\n${output}\nand on its error output\n"
          "${errors}\ninstead of failing with\n${EXPECTED_MESSAGE}")
  message(FATAL_ERROR "no failure, or the wrong message")
endif()
