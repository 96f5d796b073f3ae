# Runs the command after "--" and requires it to succeed and to print exactly the text of a file.
#   cmake -DEXPECTED_OUTPUT=file -P expect_output.cmake -- COMMAND ARG...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/arguments_after_dashes.cmake)
arguments_after_dashes(command)

execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
file(READ "${EXPECTED_OUTPUT}" expected)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  # Printed as they are; a fatal error's message would have its blanks folded.
  message("${command}\nexited with ${status}, printing\n${output}\ninstead of\n${expected}\n"
          "Its error output:\n${errors}")
  message(FATAL_ERROR "wrong output or exit status")
endif()
