# Requires a program to load no Qt library, directly or through another library: only the plot
# program may, so that every other command starts without Qt's cost.
#   cmake -DPROGRAM=... -P loads_no_qt.cmake
cmake_minimum_required(VERSION 3.25)
find_program(LDD ldd REQUIRED)
execute_process(COMMAND ${LDD} "${PROGRAM}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} exited with ${status}")
endif()
if(NOT libraries MATCHES "libc\\.so")
  message(FATAL_ERROR "ldd listed no C library for ${PROGRAM}:\n${libraries}")
endif()
string(REGEX MATCHALL "libQt[^ ]*" qt "${libraries}")
if(qt)
  message(FATAL_ERROR "${PROGRAM} loads ${qt}")
endif()
