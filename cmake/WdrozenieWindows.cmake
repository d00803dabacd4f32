# The Windows program's folder: trasograf.exe and trasograf-cli.exe with the Qt DLLs they
# link, the plugins Qt loads at run time and the DLLs those need, packed as a ZIP and as a
# 64-bit NSIS installer. Qt 6.4 has no deployment script for a cross build, so the list is ours;
# tests/paczka/sprawdz_windows.sh checks it against what the programs import.
set_target_properties(trasograf PROPERTIES WIN32_EXECUTABLE ON)

set(_qt_biblioteki Core Gui Widgets Network Sql SerialPort)
foreach(_modul ${_qt_biblioteki})
  install(FILES $<TARGET_FILE:Qt6::${_modul}> DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
# Plugin folder -> plugin: the window's platform, its native style, the SQLite driver of the
# places, the image formats of tiles, and TLS for the tile servers.
set(_qt_wtyczki
    platforms:QWindowsIntegrationPlugin styles:QWindowsVistaStylePlugin
    sqldrivers:QSQLiteDriverPlugin imageformats:QJpegPlugin imageformats:QICOPlugin
    imageformats:QGifPlugin tls:QSchannelBackendPlugin)
foreach(_para ${_qt_wtyczki})
  string(REPLACE ":" ";" _para "${_para}")
  list(GET _para 0 _folder)
  list(GET _para 1 _wtyczka)
  install(FILES $<TARGET_FILE:Qt6::${_wtyczka}> DESTINATION ${CMAKE_INSTALL_BINDIR}/${_folder})
endforeach()
# Our programs carry the compiler's runtime (-static); Qt's DLLs need it beside them.
foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
                  OUTPUT_VARIABLE _sciezka OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_sciezka}")
    message(FATAL_ERROR "${_dll} of the compiler not found")
  endif()
  install(FILES ${_sciezka} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# Qt's own texts in Polish (the buttons of message boxes, the file dialogs), looked for in
# translations/ beside the program: the build machine's (Debian qt6-translations-l10n; a .qm
# file is the same on every system). The test programs find it beside them as the program does.
find_file(TRASOGRAF_QT_PL qtbase_pl.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(TRASOGRAF_QT_PL)
  install(FILES ${TRASOGRAF_QT_PL} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
  file(COPY ${TRASOGRAF_QT_PL} DESTINATION ${CMAKE_BINARY_DIR}/translations)
  file(COPY ${TRASOGRAF_QT_PL} DESTINATION ${CMAKE_BINARY_DIR}/tests/translations)
else()
  message(WARNING "qtbase_pl.qm not found: the Windows program shows Qt's texts in English")
endif()

# The manual of the command line as plain UTF-8 text (Windows has no man page reader); as its
# source where groff is missing (a build on Windows itself).
find_program(TRASOGRAF_GROFF groff)
if(TRASOGRAF_GROFF)
  set(_podrecznik ${CMAKE_BINARY_DIR}/trasograf-cli.txt)
  add_custom_command(
    OUTPUT ${_podrecznik}
    COMMAND ${TRASOGRAF_GROFF} -k -Kutf8 -man -Tutf8 -P-cbou
            ${CMAKE_SOURCE_DIR}/resources/trasograf-cli.1 > ${_podrecznik}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/trasograf-cli.1 VERBATIM)
  add_custom_target(podrecznik_cli ALL DEPENDS ${_podrecznik})
  install(FILES ${_podrecznik} DESTINATION .)
else()
  install(FILES resources/trasograf-cli.1 DESTINATION .)
endif()
install(FILES resources/trasograf.svg DESTINATION .)
install(FILES resources/copyright DESTINATION . RENAME LICENCJA.txt)

# The NSIS lines below reach the script as written, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR ZIP)
find_program(TRASOGRAF_MAKENSIS makensis)
if(TRASOGRAF_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
endif()
set(CPACK_PACKAGE_FILE_NAME trasograf-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGING_INSTALL_PREFIX "")
set(CPACK_STRIP_FILES OFF)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Trasograf)
set(CPACK_PACKAGE_EXECUTABLES trasograf Trasograf)
set(CPACK_NSIS_DISPLAY_NAME Trasograf)
set(CPACK_NSIS_PACKAGE_NAME Trasograf)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\trasograf.exe")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# makensis's default stub is 32-bit, which a 64-bit Wine does not run; a 64-bit program gets
# a 64-bit installer (CPack splits a makensis argument at its space, so the script says it).
set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
# A .trs file opens in Trasograf; the uninstaller takes the association back and, like the rest
# of it, leaves %APPDATA%\\Trasograf (the user's settings, places and routes) alone.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  WriteRegStr SHCTX "Software\Classes\.trs" "" "Trasograf.Trasa"
  WriteRegStr SHCTX "Software\Classes\Trasograf.Trasa" "" "Trasa Trasografu"
  WriteRegStr SHCTX "Software\Classes\Trasograf.Trasa\DefaultIcon" "" "$INSTDIR\bin\trasograf.exe,0"
  WriteRegStr SHCTX "Software\Classes\Trasograf.Trasa\shell\open\command" "" '"$INSTDIR\bin\trasograf.exe" "%1"'
]=])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  ReadRegStr $0 SHCTX "Software\Classes\.trs" ""
  StrCmp $0 "Trasograf.Trasa" 0 +2
  DeleteRegKey SHCTX "Software\Classes\.trs"
  DeleteRegKey SHCTX "Software\Classes\Trasograf.Trasa"
]=])
