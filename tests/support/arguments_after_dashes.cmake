# For the test scripts run as `cmake [-D...] -P SCRIPT -- ARG...`, which take a command or a list
# of files after "--": cmake passes everything to the script, its own options included.
# arguments_after_dashes(<variable>) sets <variable> to the list of the arguments after "--".
function(arguments_after_dashes variable)
  set(arguments)
  set(after_dashes FALSE)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE ${last})
    if(after_dashes)
      list(APPEND arguments "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
      set(after_dashes TRUE)
    endif()
  endforeach()
  set(${variable} "${arguments}" PARENT_SCOPE)
endfunction()
