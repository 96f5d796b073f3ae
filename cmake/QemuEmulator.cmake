# Linux programs for another processor, cross-built here (CMakePresets.json's "arm64"), run under
# qemu-user through the script qemu-run in the build folder: ctest's tests, and the listing of the
# GoogleTest cases after each build. They run with the target's libraries that multiarch installs
# where that system keeps them, its C library and loader included: those of Debian's cross
# toolchain (under /usr/TRIPLET, for linking) are an older build, under which qemu-user 7.2 never
# returns from a program's first pthread_create.
find_program(NEWTONROOT_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR})
if(NOT NEWTONROOT_QEMU)
  message(FATAL_ERROR "The tests of this cross build run under qemu-${CMAKE_SYSTEM_PROCESSOR} "
                      "(Debian's qemu-user; scripts/arm64 installs it)")
endif()
# A program that starts another is helped by a library preloaded into it (tests/qemu), built
# with the tests to this place.
set(NEWTONROOT_QEMU_EXEC_LIBRARY ${CMAKE_BINARY_DIR}/qemu/libexec_under_qemu.so)
configure_file(${CMAKE_CURRENT_LIST_DIR}/qemu-run.in ${CMAKE_BINARY_DIR}/qemu-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/qemu-run)
# ldd of the target: its loader, which lists a program's libraries as ldd does.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(NEWTONROOT_TARGET_LDD ${CMAKE_CROSSCOMPILING_EMULATOR} /lib/ld-linux-aarch64.so.1 --list)
endif()
