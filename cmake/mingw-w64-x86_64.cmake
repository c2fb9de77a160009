# Toolchain for kelmo.exe: 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix),
# the POSIX thread model, so that std::thread works (the tests use it). Everything is linked statically:
# kelmo.exe needs no DLL beside it. The programs run here under wine (see scripts/windows-test.sh).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKELMO_BUILD_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(kelmo_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kelmo_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kelmo_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kelmo_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${kelmo_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Release at -O2, the optimisation of the Linux builds (RelWithDebInfo), instead of CMake's -O3: the same
# code on both systems, and none of the false -Wrestrict warnings that GCC 12 gives at -O3 inside
# libstdc++'s std::string.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a Release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a Release build")

# Programs of this build that run during the build (the table generator of data/, kelmo_docs for the
# zip) and the tests run under wine, in a prefix of the build folder's own. Without wine the programs
# still build; what runs them fails with wine's "not found".
find_program(KELMO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KELMO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      "${CMAKE_COMMAND};-E;env;WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix;WINEDEBUG=-all;${KELMO_WINE}")
endif()
