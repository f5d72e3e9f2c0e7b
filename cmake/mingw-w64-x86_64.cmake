# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC (posix threads). MinGW keeps
# the 80-bit long double the numbers need; MSVC's is 64-bit.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRAMOLINE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${TRAMOLINE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRAMOLINE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${TRAMOLINE_MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_OBJECT_FORMAT win64)

# Libraries and headers come from the MinGW sysroot and from the prefixes we built (given in
# CMAKE_PREFIX_PATH); programs run at build time are the host's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TRAMOLINE_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine (see wine-run.sh beside this file).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
endif()
