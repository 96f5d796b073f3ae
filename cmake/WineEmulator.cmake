# Windows programs built here run under Wine through the script wine-run in the build folder:
# ctest's tests, and the listing of the GoogleTest cases after each build.
find_program(NEWTONROOT_WINE wine)
find_program(NEWTONROOT_WINESERVER wineserver)
find_program(NEWTONROOT_LOCALEDEF localedef)
if(NOT NEWTONROOT_WINE OR NOT NEWTONROOT_WINESERVER OR NOT NEWTONROOT_LOCALEDEF)
  message(FATAL_ERROR "The tests of the Windows build run under Wine: wine, wineserver and "
                      "localedef are needed (scripts/windows installs them)")
endif()
set(NEWTONROOT_WINEPREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
set(NEWTONROOT_LOCPATH ${CMAKE_BINARY_DIR}/wine/locales)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
