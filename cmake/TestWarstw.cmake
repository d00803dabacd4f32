# The layering check on small trees of its own: each breaks one rule and must fail, naming the
# file; the tree that keeps them all must pass.
# Run as: cmake -DSKRYPT=<SprawdzWarstwy.cmake> -DROBOCZY=<empty folder> -P TestWarstw.cmake
cmake_minimum_required(VERSION 3.20)

# A tree where every rule holds: files of each layer, test helpers reached by relative paths, a
# benchmark of the map over ui, the settings' fuzz target over platform/PlikIni.h.
set(dobre
    "src/route/Liczby.h|#include <string>"
    "src/app/Logika.h|#include \"route/Liczby.h\""
    "src/app/Logika.cpp|#include \"Logika.h\""
    "src/platform/Port.h|#include <QSerialPort>\n#include \"../app/Logika.h\""
    "src/platform/PlikIni.h|#include \"app/Logika.h\"\n#include <SimpleIni.h>"
    "src/platform/PlikIni.cpp|#include \"platform/PlikIni.h\""
    "src/ui/Okno.h|#include <QWidget>\n#include \"platform/Port.h\""
    "src/link/KontraktRejestratora.h|#include <string_view>"
    "tests/MalyDysk.h|#include <sys/resource.h>"
    "tests/app/KatalogTestowy.h|#include <filesystem>"
    "tests/app/FakeOkno.h|#include \"app/Logika.h\""
    "tests/route/test_Liczby.cpp|#include \"../MalyDysk.h\"\n#include \"../app/KatalogTestowy.h\""
    "tests/ui/test_Okno.cpp|#include \"ui/Okno.h\"\n#include <QTest>"
    "tests/fuzz/fuzz_ustawienia.cpp|#include \"platform/PlikIni.h\"\n#include \"app/FakeOkno.h\""
    "tools/symulator/Rejestrator.h|#include \"link/KontraktRejestratora.h\""
    "tests/tools/test_Rejestrator.cpp|#include \"symulator/Rejestrator.h\""
    "bench/TrasaTestowa.h|#include \"route/Liczby.h\""
    "bench/bench_pliki.cpp|#include \"TrasaTestowa.h\"\n#include \"app/FakeOkno.h\""
    "bench/bench_mapa.cpp|#include \"ui/Okno.h\"\n#include <QApplication>")

# Each case: its name, the file it adds or replaces, that file's text.
set(zle
    "wzgledne_do_wyzszej_warstwy|src/app/Widok.cpp|#include \"../platform/Port.h\""
    "test_przez_wzgledny_pomocnik_z_qt|tests/MalyDysk.h|#include <QFile>"
    "test_wzgledny_naglowek_ui|tests/app/test_Widok.cpp|#include \"../../src/ui/Okno.h\""
    "test_pomocnik_innego_testu_z_ui|tests/app/KatalogTestowy.h|#include \"ui/Okno.h\""
    "benchmark_bez_ui|bench/bench_pliki.cpp|#include \"ui/Okno.h\""
    "pomocnik_benchmarkow_z_qt|bench/TrasaTestowa.h|#include <QString>"
    "fuzz_z_qt|tests/fuzz/fuzz_linie.cpp|#include <QByteArray>"
    "fuzz_przez_pomocnik_z_qt|tests/app/FakeOkno.h|#include <QObject>"
    "fuzz_z_warstwy_qt|tests/fuzz/fuzz_port.cpp|#include \"platform/Port.h\""
    "plikini_z_qt|src/platform/PlikIni.cpp|#include <QString>"
    "symulator_z_app|tools/symulator/Rejestrator.h|#include \"app/Logika.h\""
    "symulator_z_qt|tools/symulator/main.cpp|#include <QCoreApplication>"
    "test_symulatora_z_qt|tests/tools/test_Pty.cpp|#include <QTest>"
    "wejscie_cli_z_ui|src/main-cli.cpp|#include \"ui/Okno.h\"")

function(drzewo katalog)
  file(REMOVE_RECURSE "${katalog}")
  foreach(wpis IN LISTS dobre ARGN)
    string(FIND "${wpis}" "|" kreska)
    string(SUBSTRING "${wpis}" 0 ${kreska} sciezka)
    math(EXPR od "${kreska} + 1")
    string(SUBSTRING "${wpis}" ${od} -1 tekst)
    string(REPLACE "\\n" "\n" tekst "${tekst}")
    file(WRITE "${katalog}/${sciezka}" "${tekst}\n")
  endforeach()
endfunction()

function(uruchom katalog wynik wyjscie)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DZRODLA=${katalog}" -P "${SKRYPT}"
                  RESULT_VARIABLE kod OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(${wynik} "${kod}" PARENT_SCOPE)
  set(${wyjscie} "${o}${e}" PARENT_SCOPE)
endfunction()

set(porazki "")
drzewo("${ROBOCZY}/dobre")
uruchom("${ROBOCZY}/dobre" kod tekst)
if(NOT kod EQUAL 0)
  string(APPEND porazki "dobre: the tree that keeps the rules fails:\n${tekst}\n")
endif()

foreach(przypadek IN LISTS zle)
  string(REPLACE "|" ";" czesci "${przypadek}")
  list(GET czesci 0 nazwa)
  list(GET czesci 1 sciezka)
  string(LENGTH "${nazwa}|${sciezka}|" dlugosc)
  string(SUBSTRING "${przypadek}" ${dlugosc} -1 tekst)
  drzewo("${ROBOCZY}/${nazwa}" "${sciezka}|${tekst}")
  uruchom("${ROBOCZY}/${nazwa}" kod wyjscie)
  if(kod EQUAL 0)
    string(APPEND porazki "${nazwa}: passes, though ${sciezka} breaks a rule\n")
  elseif(NOT wyjscie MATCHES "Layering broken")
    string(APPEND porazki "${nazwa}: fails without naming a broken rule:\n${wyjscie}\n")
  endif()
endforeach()

if(porazki)
  message(FATAL_ERROR "${porazki}")
endif()
file(REMOVE_RECURSE "${ROBOCZY}")
list(LENGTH zle ile)
message(STATUS "The layering check passes the good tree and fails each of ${ile} broken ones")
