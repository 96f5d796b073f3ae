# Runs the command after "--" with the arguments --plot PLOT 3 27 and requires it to succeed and
# to write an SVG picture of that run.
#   cmake -DPLOT=file.svg -P expect_plot.cmake -- COMMAND [ARG...]
# (a cross build's command is its emulator and the program)
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/arguments_after_dashes.cmake)
arguments_after_dashes(command)

file(REMOVE "${PLOT}")
execute_process(COMMAND ${command} --plot "${PLOT}" 3 27 RESULT_VARIABLE status
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${command} --plot exited with ${status}:\n${errors}")
endif()
file(READ "${PLOT}" picture)
if(NOT picture MATCHES "<svg" OR NOT picture MATCHES "threshold 1e-18 reached at step 9")
  message(FATAL_ERROR "${PLOT} is no SVG picture of the run for X = 27, N = 3")
endif()
