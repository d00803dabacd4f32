// Arbitrary bytes as Rejestrator.ini: reading never fails, and the file the settings command
// writes from it reads back with every key as it was and the program's keys as written, and
// settles after two writes.

#include "Niezmiennik.h"
#include "platform/PlikIni.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using trasograf::testy::Sprawdz;

struct Klucz {
    const char* Sekcja;
    const char* Nazwa;
};
// The program's keys, the port mapping and a few more that other files may hold.
constexpr Klucz Klucze[] = {
    {"Polaczenie", "Port"},
    {"Polaczenie", "COM1"},
    {"Polaczenie", "COM4"},
    {"Rejestrator", "CzasInterwal"},
    {"Rejestrator", "OffsetUTC"},
    {"Raport", "NormaZuzPaliwa"},
    {"Raport", "CenaPaliwa"},
    {"Inna", "Klucz"},
    {"", "Klucz"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace trasograf;
    PlikIni ini("/nonexistent-trasograf-fuzz/Rejestrator.ini");
    ini.WczytajTekst(std::string_view(reinterpret_cast<const char*>(dane), rozmiar));
    for (const Klucz& k : Klucze) {
        (void)ini.CzytajTekst(k.Sekcja, k.Nazwa, "?");
        (void)ini.CzytajLiczbe(k.Sekcja, k.Nazwa, -7);
    }
    // What the settings command writes.
    ini.PiszTekst("Polaczenie", "Port", "COM2");
    ini.PiszLiczbe("Rejestrator", "CzasInterwal", 5);
    ini.PiszLiczbe("Rejestrator", "OffsetUTC", -1);
    ini.PiszTekst("Raport", "NormaZuzPaliwa", "10");
    ini.PiszTekst("Raport", "CenaPaliwa", "6.49");
    std::string tekst;
    Sprawdz(ini.Tekst(tekst));
    Sprawdz(tekst.rfind("\xEF\xBB\xBF", 0) != 0); // no byte-order mark

    // Read back, every key is as it was, again and again; the text may move blank lines and
    // the first comment on the first two writes (the parser's own layout), then it stays the
    // same from one OK to the next: nothing grows or drifts for good.
    std::string poprzedni = tekst;
    for (int zapis = 2; zapis <= 4; ++zapis) {
        PlikIni kolejny("/nonexistent-trasograf-fuzz/Rejestrator.ini");
        kolejny.WczytajTekst(poprzedni);
        for (const Klucz& k : Klucze)
            Sprawdz(kolejny.CzytajTekst(k.Sekcja, k.Nazwa, "?") ==
                    ini.CzytajTekst(k.Sekcja, k.Nazwa, "?"));
        Sprawdz(kolejny.CzytajTekst("Raport", "CenaPaliwa", "?") == "6.49");
        Sprawdz(kolejny.CzytajLiczbe("Rejestrator", "OffsetUTC", 7) == -1);
        std::string nowy;
        Sprawdz(kolejny.Tekst(nowy));
        Sprawdz(nowy.rfind("\xEF\xBB\xBF", 0) != 0);
        if (zapis == 4)
            Sprawdz(nowy == poprzedni);
        poprzedni = std::move(nowy);
    }
    return 0;
}
