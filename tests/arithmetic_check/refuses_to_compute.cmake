# Requires the command after "--", run with the x87's precision control at 53 bits for the check
# of the arithmetic (NEWTONROOT_X87_PRECISION_BITS=53), to compute nothing: no standard output,
# the exit status of that refusal, and the message of core/arithmetic_check.h after the
# program's name as the only line of its error output (line ends aside).
#   cmake -DHEADER=core/arithmetic_check.h -DSTATUS=1 -P refuses_to_compute.cmake -- COMMAND ARG...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/arguments_after_dashes.cmake)
arguments_after_dashes(command)

# The message as the header writes it: string literals, one after the other.
file(READ ${HEADER} header)
string(REGEX MATCH "kInexactArithmeticMessage\\[\\] =([^;]*);" found "${header}")
string(REGEX REPLACE "\"[ \n]*\"" "" message "${CMAKE_MATCH_1}")
string(STRIP "${message}" message)
string(REGEX REPLACE "^\"(.*)\"$" "\\1" message "${message}")
if(NOT found OR message STREQUAL "")
  message(FATAL_ERROR "no kInexactArithmeticMessage in ${HEADER}")
endif()

set(ENV{NEWTONROOT_X87_PRECISION_BITS} 53)
execute_process(COMMAND ${command} INPUT_FILE ${CMAKE_CURRENT_LIST_FILE}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REPLACE "\r" "" errors "${errors}")
if(NOT status STREQUAL STATUS OR NOT output STREQUAL ""
   OR NOT errors STREQUAL "newtonroot-cli: ${message}\n")
  message("${command}\nexited with ${status}, printing\n${output}\nand on its error output\n"
          "${errors}\ninstead of exiting with ${STATUS}, printing nothing, and saying\n"
          "newtonroot-cli: ${message}")
  message(FATAL_ERROR "the program computed, or did not say why it would not")
endif()
