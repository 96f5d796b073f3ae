# 64-bit ARM Linux (arm64) from Debian amd64: clang for the aarch64-linux-gnu target, with the
# C++ library, start files and linker of Debian's cross toolchain (g++-aarch64-linux-gnu), and the
# arm64 libraries installed beside the machine's own through multiarch (dpkg's arm64
# architecture), under /usr/lib/aarch64-linux-gnu. Clang, so that this build is also the clang
# Release build a packager might make; arm64's long double is the 128-bit format, so the core is
# built over the MPFR-based Extended.
#
# The tests run here under qemu-user (cmake/QemuEmulator.cmake). Qt's build tools (moc, uic, rcc)
# are the machine's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${triplet})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${triplet})
set(CMAKE_AR /usr/bin/${triplet}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${triplet}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP /usr/bin/${triplet}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP /usr/bin/${triplet}-objdump CACHE FILEPATH "")

# Libraries, headers and CMake packages of the arm64 architecture only; programs of the machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})

# Qt's tools for building come from the machine's own Qt (its -dev-tools packages are
# Multi-Arch: foreign).
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
