// Arbitrary bytes as a GPX, KML or NMEA file to import: the readers must end in an orderly way
// (a result, never a crash or a read outside the input) and write only whole records.

#include "analysis/formaty/Import.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace trasograf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    static const std::string zrodlo = "/tmp/trasograf-fuzz-import-" + std::to_string(getpid());
    static const std::string cel = zrodlo + ".trs";
    FILE* f = std::fopen(zrodlo.c_str(), "wb");
    if (!f)
        return 0;
    if (rozmiar > 0)
        std::fwrite(dane, 1, rozmiar, f);
    std::fclose(f);
    BezPostepu postep;
    const WynikImportu w = ImportujTrase(zrodlo, cel, 2, "x", postep);
    if (w.Zapisane > w.Punkty || (w.Blad == BladImportu::Brak && w.Zapisane == 0))
        std::abort();
    if (w.Blad == BladImportu::Brak || w.Blad == BladImportu::BrakZapisanych) {
        if (w.Zapisane + w.Pominiete.Suma() != w.Punkty)
            std::abort();
    }
    return 0;
}
