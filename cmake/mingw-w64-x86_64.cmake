# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix: the
# POSIX thread model, which std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${_mingw}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_mingw}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_mingw}-windres)

# Headers and libraries of the target only; build tools of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
# Qt for Windows (a folder holding bin/, lib/cmake/Qt6/...): searched as part of the target;
# its build tools (moc, rcc, uic) are the host's own Qt of the same version.
set(TRASOGRAF_QT_MINGW "" CACHE PATH "Qt 6 built for Windows with MinGW-w64")
if(TRASOGRAF_QT_MINGW)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TRASOGRAF_QT_MINGW})
  list(APPEND CMAKE_PREFIX_PATH ${TRASOGRAF_QT_MINGW})
  set(QT_HOST_PATH /usr CACHE PATH "")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the compiler's runtime, so that they start under Wine or on a bare
# Windows without libstdc++-6.dll and libwinpthread-1.dll beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest starts the test programs through Wine where it is installed.
find_program(TRASOGRAF_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CACHE)
if(TRASOGRAF_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TRASOGRAF_WINE})
endif()
