# Windows programs built here run under Wine through the script wine-run in the build folder:
# ctest's tests, and the listing of the GoogleTest cases when ctest runs.
find_program(NEWTONROOT_WINE wine)
find_program(NEWTONROOT_WINESERVER wineserver)
find_program(NEWTONROOT_LOCALEDEF localedef)
if(NOT NEWTONROOT_WINE OR NOT NEWTONROOT_WINESERVER OR NOT NEWTONROOT_LOCALEDEF)
  message(FATAL_ERROR "The tests of the Windows build run under Wine: wine, wineserver and "
                      "localedef are needed (scripts/windows installs them)")
endif()
set(NEWTONROOT_LOCPATH ${CMAKE_BINARY_DIR}/wine/locales)

# wine-run runs the command line and the tests of the core; wine-run-window runs the window's
# tests, the installer's and the portable zip's, each after the other, in a prefix of their own:
# a window test sets the prefix's regional settings and ends its whole Wine session, which must
# not reach a command-line test running beside it.
function(newtonroot_wine_run script prefix)
  set(NEWTONROOT_WINEPREFIX ${CMAKE_BINARY_DIR}/wine/${prefix})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/${script}
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE
                 @ONLY)
endfunction()
newtonroot_wine_run(wine-run prefix)
newtonroot_wine_run(wine-run-window window-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
set(NEWTONROOT_WINDOW_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run-window)
