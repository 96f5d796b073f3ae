# 64-bit Windows from Debian: MinGW-w64's compilers in their POSIX-threads variant (std::thread
# and std::mutex need it), every program linked statically, so that it runs with the system's
# DLLs alone.
#
# The libraries for Windows (GMP, MPFR, oneTBB, GoogleTest) are found under
# NEWTONROOT_WINDOWS_PREFIX only, never among the build machine's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_AR ${triplet}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${triplet}-gcc-ranlib-posix CACHE FILEPATH "")

# -static-libgcc and -static-libstdc++ alone still leave libwinpthread-1.dll to be carried along.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The prefix is passed on to the compiler checks of try_compile, which run with this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NEWTONROOT_WINDOWS_PREFIX)
if(NEWTONROOT_WINDOWS_PREFIX)
  set(CMAKE_FIND_ROOT_PATH ${NEWTONROOT_WINDOWS_PREFIX} /usr/${triplet})
  list(APPEND CMAKE_PREFIX_PATH ${NEWTONROOT_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
