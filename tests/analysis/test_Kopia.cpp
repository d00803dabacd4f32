// The save-as pass: a whole copy or none, the old target kept on any error.

#include "../MalyDysk.h"
#include "Rekordy.h"
#include "analysis/Kopia.h"
#include "app/KatalogTestowy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace trasograf::testy {
namespace {

// n records one second apart, 45 bytes each.
std::vector<TPozycja> Trasa(int n) {
    std::vector<TPozycja> t;
    for (int i = 0; i < n; ++i) {
        char godzina[16];
        // The hour keeps two digits for the counts used here, so the text is eight characters and
        // fits the buffer; i = 2999 gives 00:49:59.
        std::snprintf(godzina, sizeof godzina, "%02d:%02d:%02d", i / 3600, i / 60 % 60, i % 60);
        t.push_back(Poz("01/05/02", godzina, std::to_string(i % 200), i % 1000 == 0));
    }
    return t;
}

// Steps that do not come one by one from 1 to n show as events.
struct Zapis : IPostep {
    std::vector<std::string> Zdarzenia;
    std::int64_t Kroki = 0;
    void Start(const char* t) override { Zdarzenia.push_back(std::string("start ") + t); }
    void Krok(std::int64_t i, std::int64_t n) override {
        // The counter goes up before the comparison, on every call, right or wrong. After steps 1
        // and 2, a step 4 meets the count 3 and is logged, and so is each later step until the two
        // numbers agree again.
        if (i == ++Kroki && i <= n)
            return;
        Zdarzenia.push_back("krok " + std::to_string(i) + " z " + std::to_string(n));
    }
    void Koniec() override { Zdarzenia.push_back("koniec"); }
    void Blad(KodIO k) override { Zdarzenia.push_back("blad " + std::to_string(k)); }
};

// The names in a folder: a temporary copy left behind shows as a name with a leading dot.
std::vector<std::string> Nazwy(const std::string& folder) {
    std::vector<std::string> w;
    for (const auto& p : std::filesystem::directory_iterator(folder))
        if (p.path().filename() != "wypelnienie")
            w.push_back(p.path().filename().string());
    // The directory iterator promises no order, and the tests compare this list element by
    // element.
    std::sort(w.begin(), w.end());
    return w;
}

// A file's bytes; nothing for a folder or a missing file.
std::string Tresc(const std::string& sciezka) {
    // A missing path and a folder both give an empty string, so the comparison of before and after
    // also works in the rows where the target can't be read as a file.
    return std::filesystem::is_regular_file(sciezka) ? CzytajBajty(sciezka) : std::string();
}

const std::vector<std::string> StartIKoniec = {"start Zapisywanie", "koniec"};

TEST(KopiaTrasy, CalaKopiaAlboZadna) {
    const auto trasa = Trasa(3000), stara = Trasa(10);
    const struct {
        const char* Opis;
        const char* Zrodlo;
        const char* Cel;
        KodIO Blad;
        // False on success too when the source and the target are the same file: nothing is
        // replaced, and no record is stepped through.
        bool Zatwierdzona;
        std::int64_t Kroki;
        // Empty in the failing rows: these errors come back in the result without a call to Start,
        // and Blad is not called either.
        std::vector<std::string> Zdarzenia;
        std::vector<std::string> Pliki; // the folder afterwards
    } tablica[] = {
        {"nowy plik",
         "trasa.trs",
         "kopia.trs",
         IO_OK,
         true,
         3000,
         StartIKoniec,
         {"folder", "kopia.trs", "stara.trs", "trasa.trs"}},
        {"nad stara trasa",
         "trasa.trs",
         "stara.trs",
         IO_OK,
         true,
         3000,
         StartIKoniec,
         {"folder", "stara.trs", "trasa.trs"}},
        {"sama na siebie",
         "trasa.trs",
         "folder/../trasa.trs",
         IO_OK,
         false,
         0,
         StartIKoniec,
         {"folder", "stara.trs", "trasa.trs"}},
        {"brak folderu celu",
         "trasa.trs",
         "brak/kopia.trs",
         ENOENT,
         false,
         0,
         {},
         {"folder", "stara.trs", "trasa.trs"}},
        {"cel to folder",
         "trasa.trs",
         "folder",
         IO_NieZwyklyPlik,
         false,
         0,
         {},
         {"folder", "stara.trs", "trasa.trs"}},
        {"brak zrodla",
         "brak.trs",
         "stara.trs",
         ENOENT,
         false,
         0,
         {},
         {"folder", "stara.trs", "trasa.trs"}},
    };
    for (const auto& c : tablica) {
        // A new folder for each row, because one row replaces stara.trs and every row checks the
        // exact list of names.
        KatalogTestowy katalog;
        ZapiszRekordy(katalog.Plik("trasa.trs"), trasa);
        ZapiszRekordy(katalog.Plik("stara.trs"), stara);
        // Serves as a target that is a folder and as a real step in folder/../trasa.trs, a second
        // spelling of the source path.
        std::filesystem::create_directory(katalog.Plik("folder"));
        const std::string zrodlo = katalog.Plik(c.Zrodlo), cel = katalog.Plik(c.Cel);
        const std::string przed = Tresc(cel);
        Zapis postep;
        const WynikKopii w = KopiujTrase(zrodlo, cel, "Zapisywanie", postep);
        EXPECT_EQ(w.Blad, c.Blad) << c.Opis;
        EXPECT_EQ(w.Zatwierdzona, c.Zatwierdzona) << c.Opis;
        EXPECT_EQ(w.IloscPozycji, c.Blad == IO_OK ? 3000 : 0) << c.Opis;
        EXPECT_EQ(postep.Kroki, c.Kroki) << c.Opis;
        EXPECT_EQ(postep.Zdarzenia, c.Zdarzenia) << c.Opis;
        EXPECT_EQ(Tresc(cel), c.Blad == IO_OK ? CzytajBajty(katalog.Plik("trasa.trs")) : przed)
            << c.Opis;
        EXPECT_EQ(CzytajRekordy(katalog.Plik("trasa.trs")).size(), 3000u) << c.Opis;
        EXPECT_EQ(Nazwy(katalog.Sciezka()), c.Pliki) << c.Opis;
    }
}

// A write that fails half-way: on a small file system where one can be mounted, else under a
// file size limit. The old target stays whole and no partial copy is left beside it.
TEST(KopiaTrasy, PelnyDyskZostawiaStaryCel) {
    KatalogTestowy katalog;
    const std::string zrodlo = katalog.Plik("trasa.trs");
    ZapiszRekordy(zrodlo, Trasa(3000)); // 135 000 bytes
    const auto Sprawdz = [&](const std::string& cel, bool zLimitem) {
        // The old target is written before the file size limit is set, and at 45 000 bytes it is
        // below both sizes used here, so it is the copy that runs out of room.
        ZapiszRekordy(cel, Trasa(1000)); // 45 000 bytes
        const std::string przed = CzytajBajty(cel);
        const std::string folder = std::filesystem::path(cel).parent_path().string();
        const auto pliki = Nazwy(folder);
        Zapis postep;
        WynikKopii w;
        if (zLimitem) {
#ifndef _WIN32
            // 102 400 bytes hold 2275 whole records of 45 bytes, so a copy of 3000 must fail part
            // of the way.
            LimitZapisu limit(100 * 1024);
            w = KopiujTrase(zrodlo, cel, "Z", postep);
#endif
        } else {
            w = KopiujTrase(zrodlo, cel, "Z", postep);
        }
        EXPECT_EQ(w.Blad, IO_BladZapisu) << cel;
        EXPECT_FALSE(w.Zatwierdzona) << cel;
        EXPECT_LT(postep.Kroki, 3000) << cel << ": the copy went on after the failed write";
        EXPECT_EQ(CzytajBajty(cel), przed) << cel;
        EXPECT_EQ(Nazwy(folder), pliki) << cel;
    };
    // 131 072 bytes are fewer than the 135 000 of the copy, which therefore can't fit even with
    // nothing else on the disk.
    MalyDysk dysk(128 * 1024);
    if (dysk.Zamontowany())
        Sprawdz(dysk.Plik("stara.trs"), false);
#ifdef _WIN32
    GTEST_SKIP() << "Windows limits no process's file sizes";
#else
    // Runs even when the small disk was mounted, so both causes of failure are checked there.
    Sprawdz(katalog.Plik("stara.trs"), true);
#endif
}

} // namespace
} // namespace trasograf::testy
