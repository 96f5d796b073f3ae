# Requires a program to load neither Qt nor oneTBB, directly or through another library: only
# the plot and the batch programs may, so that every other command starts without their cost.
#   cmake -DPROGRAM=... [-DLDD=COMMAND] -P loads_neither_qt_nor_tbb.cmake
# LDD lists a program's libraries as ldd does; a cross build names its own (the target's loader
# under the emulator).
cmake_minimum_required(VERSION 3.25)
# LDD is given empty for a native build: find_program would take an empty variable as found.
if(NOT LDD)
  find_program(ldd_program ldd REQUIRED)
  set(LDD ${ldd_program})
endif()
execute_process(COMMAND ${LDD} "${PROGRAM}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} exited with ${status}")
endif()
if(NOT libraries MATCHES "libc\\.so")
  message(FATAL_ERROR "ldd listed no C library for ${PROGRAM}:\n${libraries}")
endif()
string(REGEX MATCHALL "lib(Qt|tbb)[^ ]*" loaded "${libraries}")
if(loaded)
  message(FATAL_ERROR "${PROGRAM} loads ${loaded}")
endif()
