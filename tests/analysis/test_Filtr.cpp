// The filter pass: record decoding, the three tests and the recording-moments mode.

#include "Rekordy.h"
#include "analysis/Filtr.h"
#include "app/KatalogTestowy.h"
#include "route/DataCzas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace trasograf::testy {
namespace {

// Tests the filter from single records up to whole files. First records are decoded from their
// texts and held against limits of date, time of day and speed; then a source file is written,
// filtered into a result file and read back. Bounds are built here as the sum of KodujDate and
// KodujCzas, both dereferenced unchecked, so the arguments must form a real date and time. The
// file tests share a recording progress object, through which they see steps, messages and errors.
double Chwila(int r, int m, int d, int g = 0, int mi = 0, int s = 0) {
    return *KodujDate(r, m, d) + *KodujCzas(g, mi, s);
}

struct PrzypadekDekodowania {
    const char* Opis;
    const char* Data;
    const char* Godzina;
    const char* Predkosc;
    bool Dobry;
    // Stays 0 in the rows that must not decode, where no year is compared.
    int Rok = 0;
};

// The year turns over between 89 and 90: 90 and 99 fall in the 1900s, 89 and 02 in the 2000s.
// Unlike the map export, which keeps a point with an unreadable speed, decoding rejects the record
// when its speed is empty, fractional or followed by a letter.
TEST(DekodowaniePozycji, TablicaPrzypadkow) {
    const PrzypadekDekodowania tablica[] = {
        {"zwykly rekord", "13/05/02", "08:15:30", "57", true, 2002},
        {"rok 89 to 2089", "01/01/89", "00:00:00", "0", true, 2089},
        {"rok 90 to 1990", "01/01/90", "00:00:00", "0", true, 1990},
        {"rok 99 to 1999", "31/12/99", "23:59:59", "0", true, 1999},
        {"29 lutego 2000", "29/02/00", "12:00:00", "0", true, 2000},
        {"29 lutego w roku zwyklym", "29/02/01", "12:00:00", "0", false},
        {"31 lutego", "31/02/03", "12:00:00", "0", false},
        {"31 kwietnia", "31/04/02", "12:00:00", "0", false},
        {"miesiac 13", "01/13/02", "12:00:00", "0", false},
        {"dzien 00", "00/01/02", "12:00:00", "0", false},
        {"litery w dacie", "ab/01/02", "12:00:00", "0", false},
        {"pusta data", "", "12:00:00", "0", false},
        {"godzina 24", "01/01/02", "24:00:00", "0", false},
        {"minuta 60", "01/01/02", "23:60:00", "0", false},
        {"sekunda 60", "01/01/02", "23:59:60", "0", false},
        {"pusta predkosc", "01/01/02", "12:00:00", "", false},
        {"ulamkowa predkosc", "01/01/02", "12:00:00", "5.5", false},
        {"predkosc z litera", "01/01/02", "12:00:00", "5x", false},
        {"predkosc ujemna dekoduje sie", "01/01/02", "12:00:00", "-1", true, 2002},
    };
    for (const auto& c : tablica) {
        const auto d = DekodujPozycje(Poz(c.Data, c.Godzina, c.Predkosc));
        ASSERT_EQ(d.has_value(), c.Dobry) << c.Opis;
        if (d) {
            // The year is taken back out of the decoded date, so this checks the stored value and
            // not the text.
            EXPECT_EQ(DekodujDate(d->Data).Rok, c.Rok) << c.Opis;
        }
    }
}

TEST(DekodowaniePozycji, CzasKazdejSekundyDobyJestRownyGranicyZKodujCzas) {
    // The dialog's bounds are made with KodujCzas; "at the bound" must compare equal.
    for (int s = 0; s < 86400; ++s) {
        char t[16];
        // Splits the second of the day into clock fields: 86399 gives 86399/3600 = 23, 1439 % 60 =
        // 59 and 59.
        std::snprintf(t, sizeof t, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        const auto d = DekodujPozycje(Poz("01/01/02", t));
        ASSERT_TRUE(d) << t;
        // The comparison is exact on purpose. If the two ways of computing the time differed in
        // the last bit, a record exactly at a bound could fall outside it.
        ASSERT_EQ(d->Czas, *KodujCzas(s / 3600, s / 60 % 60, s % 60)) << t;
    }
}

TEST(DekodowaniePozycji, UjemnaPredkoscNigdyNieMiesciSieWGranicach) {
    const auto d = DekodujPozycje(Poz("01/01/02", "12:00:00", "-1"));
    ASSERT_TRUE(d);
    // The speed is kept in 16 unsigned bits, so -1 wraps to 65536 - 1. Decoding accepts it, and
    // the upper speed limit then keeps it out, even with the widest criteria.
    EXPECT_EQ(d->Predkosc, 65535);
    EXPECT_FALSE(TestPredkosci(KryteriaWszystko(), d->Predkosc));
}

TEST(DekodowaniePozycji, BajtDlugosciPonadPojemnoscToUszkodzonyRekord) {
    for (int pole = 0; pole < 3; ++pole) {
        // Each round damages the length byte of one field in an otherwise good record. 200 is more
        // than the field can hold, so using it would read past the field; decoding has to check it
        // first.
        TPozycja p = Poz("01/01/02", "12:00:00", "50");
        (pole == 0 ? p.Data.Dlugosc : pole == 1 ? p.Godzina.Dlugosc : p.Predkosc.Dlugosc) = 200;
        EXPECT_FALSE(DekodujPozycje(p)) << "pole " << pole;
    }
}

struct PrzypadekTestu {
    const char* Opis;
    // Must decode: the test asserts this before it applies the limits, so these rows show limits
    // and not damaged records.
    TPozycja Rekord;
    bool Przechodzi;
};

TEST(TestyFiltru, GraniceSaWlacznieAGodzinyPrzechodzaPrzezPolnoc) {
    TKryteria zakres = KryteriaWszystko();
    // Date and time form one moment here: the range runs from 08:00:00 on the 13th to 18:30:00 on
    // the 14th, not between those hours on each day.
    zakres.OdDnia = Chwila(2002, 5, 13, 8, 0, 0);
    zakres.DoDnia = Chwila(2002, 5, 14, 18, 30, 0);
    zakres.OdV = 20;
    zakres.DoV = 90;
    TKryteria noc = KryteriaWszystko();
    // The start is later than the end, so the range passes through midnight: 23:59:59 and 00:00:00
    // are inside, noon is outside.
    noc.OdGodz = *KodujCzas(22, 0, 0);
    noc.DoGodz = *KodujCzas(6, 0, 0);
    TKryteria sekunda = KryteriaWszystko();
    // Equal bounds mean that one second, not the whole day.
    sekunda.OdGodz = sekunda.DoGodz = *KodujCzas(12, 30, 15);

    const struct {
        // Null stands for the widest criteria. The pointers refer to local variables, which have
        // to outlive the table.
        const TKryteria* K;
        std::vector<PrzypadekTestu> Przypadki;
    } tablica[] = {
        {&zakres,
         {{"dokladnie OdDnia", Poz("13/05/02", "08:00:00", "50"), true},
          {"sekunde przed OdDnia", Poz("13/05/02", "07:59:59", "50"), false},
          {"dokladnie DoDnia", Poz("14/05/02", "18:30:00", "50"), true},
          {"sekunde po DoDnia", Poz("14/05/02", "18:30:01", "50"), false},
          {"dokladnie OdV", Poz("13/05/02", "09:00:00", "20"), true},
          {"ponizej OdV", Poz("13/05/02", "09:00:00", "19"), false},
          {"dokladnie DoV", Poz("13/05/02", "09:00:00", "90"), true},
          {"powyzej DoV", Poz("13/05/02", "09:00:00", "91"), false}}},
        {&noc,
         {{"22:00:00", Poz("01/01/02", "22:00:00"), true},
          {"23:59:59", Poz("01/01/02", "23:59:59"), true},
          {"00:00:00", Poz("01/01/02", "00:00:00"), true},
          {"06:00:00", Poz("01/01/02", "06:00:00"), true},
          {"06:00:01", Poz("01/01/02", "06:00:01"), false},
          {"21:59:59", Poz("01/01/02", "21:59:59"), false},
          {"poludnie", Poz("01/01/02", "12:00:00"), false}}},
        {&sekunda,
         {{"ta sekunda", Poz("01/01/02", "12:30:15"), true},
          {"nastepna sekunda", Poz("01/01/02", "12:30:16"), false}}},
        {nullptr,
         {{"200 km/h zostaje", Poz("01/01/02", "12:00:00", "200"), true},
          {"201 km/h odpada", Poz("01/01/02", "12:00:00", "201"), false},
          {"00:00:00 zostaje", Poz("01/01/90", "00:00:00", "0"), true},
          {"23:59:59 zostaje", Poz("31/12/89", "23:59:59", "0"), true}}},
    };
    // Even the widest criteria have a speed limit of 200: the last group keeps 200 and drops 201.
    const TKryteria wszystko = KryteriaWszystko();
    for (const auto& grupa : tablica) {
        // Both branches are const objects of the same type, so k is bound without a copy.
        const TKryteria& k = grupa.K ? *grupa.K : wszystko;
        for (const auto& c : grupa.Przypadki) {
            const auto d = DekodujPozycje(c.Rekord);
            ASSERT_TRUE(d) << c.Opis;
            EXPECT_EQ(TestDaty(k, *d) && TestGodzin(k, d->Czas) && TestPredkosci(k, d->Predkosc),
                      c.Przechodzi)
                << c.Opis;
        }
    }
}

class PrzebiegFiltru : public ::testing::Test {
protected:
    // Declared before the two paths because they are built from it.
    KatalogTestowy katalog;
    std::string zrodlo = katalog.Plik("trasa.trs");
    std::string wynik = katalog.Plik("danefiltr.tmp");

    // Keeps what the filter reports: messages in order, the number of steps, and all errors
    // instead of just the last, so a test can tell one report from several.
    struct Zapis : IPostep {
        std::vector<std::string> Zdarzenia;
        std::int64_t Kroki = 0;
        std::vector<KodIO> Bledy;
        // t is joined to a string, so it must not be null.
        void Start(const char* t) override { Zdarzenia.push_back(std::string("start ") + t); }
        void Krok(std::int64_t, std::int64_t) override { ++Kroki; }
        void Koniec() override { Zdarzenia.push_back("koniec"); }
        void Blad(KodIO k) override { Bledy.push_back(k); }
    } postep;

    // Writes the source anew and filters it without a progress text. Paths are reused, so the
    // result file belongs to the latest call.
    WynikFiltru Przebieg(const std::vector<TPozycja>& rekordy, const TKryteria& k) {
        ZapiszRekordy(zrodlo, rekordy);
        return Filtruj(zrodlo, wynik, k, nullptr, postep);
    }
};

// P = record with the power-on mark.
std::vector<TPozycja> TrasaMomentow(bool zP3) {
    // Two recordings on different days: P1 with a, b, c on 1 May and P2 with d, e on 3 May. The
    // labels sit in the time field and are not times, so the caller must replace them before
    // filtering.
    std::vector<TPozycja> t = {Poz("01/05/02", "P1", "0", true),
                               Poz("01/05/02", "a"),
                               Poz("01/05/02", "b"),
                               Poz("01/05/02", "c"),
                               Poz("03/05/02", "P2", "0", true),
                               Poz("03/05/02", "d"),
                               Poz("03/05/02", "e")};
    // Adds a recording that consists of its start alone, at the very end of the track.
    if (zP3)
        t.push_back(Poz("04/05/02", "P3", "0", true));
    return t;
}

TEST_F(PrzebiegFiltru, MomentyRejestracji) {
    TKryteria bezDni = KryteriaWszystko();
    // This mode writes the first and the last record of each recording. The last one is known when
    // the next start arrives or the track ends.
    bezDni.PowerOnFiltr = true;
    TKryteria pierwszyDzien = bezDni;
    // The bounds count as whole days: with both set to 1 May at midnight, records at 10:00 on that
    // day still pass.
    pierwszyDzien.DataBezGodziny = true;
    pierwszyDzien.OdDnia = *KodujDate(2002, 5, 1);
    pierwszyDzien.DoDnia = *KodujDate(2002, 5, 2);

    TKryteria jedenDzien = pierwszyDzien;
    jedenDzien.DoDnia = jedenDzien.OdDnia;
    // The last recording in the span ends before a start that was written already.
    const std::vector<TPozycja> koniecPrzedStartem = {
        Poz("01/05/02", "P1", "0", true), Poz("01/05/02", "a"), Poz("01/05/02", "P2", "0", true),
        Poz("02/05/02", "b")};

    const struct {
        const char* Opis;
        std::vector<TPozycja> Trasa;
        const TKryteria* K;
        // Labels in the order of the result. With P3 at the end of the track, P3 is both start and
        // end and appears once. In the last row "b" lies on the next day, so P2 has no later
        // record to close it and is not written twice.
        std::vector<std::string> Oczekiwane;
    } tablica[] = {
        {"bez przedzialu dni", TrasaMomentow(false), &bezDni, {"P1", "c", "P2", "e"}},
        {"ostatni rekord to P3", TrasaMomentow(true), &bezDni, {"P1", "c", "P2", "e", "P3"}},
        {"przedzial z P1 a b c", TrasaMomentow(false), &pierwszyDzien, {"P1", "c"}},
        {"koniec zapisany przed startem", koniecPrzedStartem, &jedenDzien, {"P1", "a", "P2"}},
    };
    for (const auto& c : tablica) {
        // Names in the time field: decoding needs real times, so map them after the pass.
        std::vector<TPozycja> trasa = c.Trasa;
        std::vector<std::string> nazwy;
        for (std::size_t i = 0; i < trasa.size(); ++i) {
            nazwy.push_back(trasa[i].Godzina.Tekst());
            // The index becomes the last digit of the time, as in 10:00:07 for P3 at index 7. That
            // holds for ten records at most; the longest track here has eight.
            trasa[i].Godzina.Ustaw("10:00:0" + std::to_string(i));
        }
        const WynikFiltru w = Przebieg(trasa, *c.K);
        ASSERT_TRUE(w.Otwarty) << c.Opis;
        std::vector<std::string> otrzymane;
        // Reads the label back from the last digit of each written time.
        for (const auto& p : CzytajRekordy(wynik))
            otrzymane.push_back(nazwy[static_cast<std::size_t>(p.Godzina.Tekst().back() - '0')]);
        EXPECT_EQ(otrzymane, c.Oczekiwane) << c.Opis;
        // IloscPozycjiTrasy counts the records read and IloscPozycji those written; DaneFiltrowane
        // tells that some were left out.
        EXPECT_EQ(w.IloscPozycjiTrasy, static_cast<int>(trasa.size())) << c.Opis;
        EXPECT_EQ(w.IloscPozycji, static_cast<int>(c.Oczekiwane.size())) << c.Opis;
        EXPECT_TRUE(w.DaneFiltrowane) << c.Opis;
    }
}

// A start normally makes the filter write the record before it as the end of the previous
// recording; at the first record there is none. The lone record is also the end of its own
// recording and must still be written once.
TEST_F(PrzebiegFiltru, PierwszyRekordZeZnacznikiemNieMaPoprzednika) {
    TKryteria k = KryteriaWszystko();
    k.PowerOnFiltr = true;
    const WynikFiltru w = Przebieg({Poz("01/05/02", "10:00:00", "0", true)}, k);
    EXPECT_EQ(Godziny(CzytajRekordy(wynik)), std::vector<std::string>{"10:00:00"});
    EXPECT_EQ(w.IloscPozycji, 1);
    EXPECT_FALSE(w.DaneFiltrowane);
}

TEST_F(PrzebiegFiltru, PokazWszystkoPomijaPonad200IKopiujeRekordyBezZmian) {
    TPozycja zResztkami = Poz("01/05/02", "10:00:01", "72");
    // The length byte still says two characters, so the speed is 72. Reading the leftover as well
    // would give 723, which the limit drops.
    zResztkami.Predkosc.Znaki[2] = '3'; // a leftover digit past the text
    const std::vector<TPozycja> trasa = {Poz("01/05/02", "10:00:00", "200"), zResztkami,
                                         Poz("01/05/02", "10:00:02", "201")};
    const WynikFiltru w = Przebieg(trasa, KryteriaWszystko());
    EXPECT_EQ(w.IloscPozycjiTrasy, 3);
    EXPECT_EQ(w.IloscPozycji, 2);
    EXPECT_TRUE(w.DaneFiltrowane);
    // Compares raw records, since comparing texts would not show whether the leftover byte was
    // copied.
    EXPECT_EQ(CzytajBajty(wynik), Bajty(trasa[0]) + Bajty(trasa[1]));
}

// One impossible date in the middle discards the whole track, not just that record. It shows as a
// track count of zero, with no access error reported.
TEST_F(PrzebiegFiltru, RekordKtoryNieDekodujeSieOdrzucaCalaTrase) {
    const WynikFiltru w = Przebieg(
        {Poz("01/05/02", "10:00:00"), Poz("31/02/03", "10:00:01"), Poz("01/05/02", "10:00:02")},
        KryteriaWszystko());
    EXPECT_TRUE(w.Otwarty);
    EXPECT_FALSE(w.BladDostepu);
    EXPECT_EQ(w.IloscPozycjiTrasy, 0);
    EXPECT_TRUE(postep.Bledy.empty());
}

// An empty source opens normally and gives the same zero track count as a track that does not
// decode.
TEST_F(PrzebiegFiltru, PustyPlikDajeZeroRekordowTrasy) {
    const WynikFiltru w = Przebieg({}, KryteriaWszystko());
    EXPECT_TRUE(w.Otwarty);
    EXPECT_EQ(w.IloscPozycjiTrasy, 0);
    EXPECT_EQ(w.IloscPozycji, 0);
}

TEST_F(PrzebiegFiltru, BrakZrodlaLubWynikuToBladDostepuBezWyniku) {
    WynikFiltru w = Filtruj(katalog.Plik("brak.trs"), wynik, KryteriaWszystko(), nullptr, postep);
    EXPECT_FALSE(w.Otwarty);
    EXPECT_EQ(postep.Bledy, std::vector<KodIO>{ENOENT});
    EXPECT_FALSE(std::filesystem::exists(wynik)); // the result is untouched

    ZapiszRekordy(zrodlo, {Poz("01/05/02", "10:00:00")});
    w = Filtruj(zrodlo, katalog.Plik("brak/danefiltr.tmp"), KryteriaWszystko(), nullptr, postep);
    EXPECT_FALSE(w.Otwarty);
    // The list still holds the error of the first call, so the newest one is looked at.
    EXPECT_EQ(postep.Bledy.back(), ENOENT);
}

TEST_F(PrzebiegFiltru, PelnyDyskPrzyZapisieWynikuToBladDostepu) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    std::vector<TPozycja> trasa(3000, Poz("01/05/02", "10:00:00"));
    ZapiszRekordy(zrodlo, trasa);
    const WynikFiltru w = Filtruj(zrodlo, "/dev/full", KryteriaWszystko(), nullptr, postep);
    // The device opens, so Otwarty is true; the failure comes with the writes and shows in
    // BladDostepu.
    EXPECT_TRUE(w.Otwarty);
    EXPECT_TRUE(w.BladDostepu);
    EXPECT_EQ(postep.Bledy.front(), IO_BladZapisu);
}

// Both searches end at the first failed write of the result, told once, without a view.
TEST_F(PrzebiegFiltru, PelnyDyskKonczyKazdeWyszukiwanie) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TKryteria momenty = KryteriaWszystko();
    momenty.PowerOnFiltr = true;
    // Every record is written: each passes the range, each is a start of a recording.
    ZapiszRekordy(zrodlo, std::vector<TPozycja>(3000, Poz("01/05/02", "10:00:00", "50", true)));
    for (const TKryteria& k : {KryteriaWszystko(), momenty}) {
        // Drops the steps and errors of the previous pass; otherwise the second pass would find
        // two errors.
        postep = {};
        const WynikFiltru w = Filtruj(zrodlo, "/dev/full", k, "Szukanie", postep);
        EXPECT_TRUE(w.Otwarty) << k.PowerOnFiltr;
        EXPECT_TRUE(w.BladDostepu) << k.PowerOnFiltr;
        EXPECT_EQ(postep.Bledy, std::vector<KodIO>{IO_BladZapisu}) << k.PowerOnFiltr;
        // Fewer steps than records means that the pass stopped reading when the write failed.
        EXPECT_LT(postep.Kroki, 3000) << k.PowerOnFiltr << ": the pass went on after the error";
    }
}

TEST_F(PrzebiegFiltru, PostepPokazujeTekstIKrokiDlaKazdegoRekordu) {
    ZapiszRekordy(zrodlo, std::vector<TPozycja>(7, Poz("01/05/02", "10:00:00")));
    Filtruj(zrodlo, wynik, KryteriaWszystko(), "Wczytywanie danych ...", postep);
    EXPECT_EQ(postep.Zdarzenia,
              (std::vector<std::string>{"start Wczytywanie danych ...", "koniec"}));
    // One step for each record, while the start and end messages come once for the whole pass.
    EXPECT_EQ(postep.Kroki, 7);
}

// A tie goes to the even neighbour: 100/8 = 12.5 gives 12, where rounding halves up would give 13.
// A total of zero gives 0 instead of a division by zero.
TEST(ProcentPostepu, ZaokraglenieDoParzystej) {
    EXPECT_EQ(ProcentPostepu(1, 8), 12); // 12.5
    EXPECT_EQ(ProcentPostepu(3, 8), 38); // 37.5
    EXPECT_EQ(ProcentPostepu(8, 8), 100);
    EXPECT_EQ(ProcentPostepu(1, 0), 0);
}

} // namespace
} // namespace trasograf::testy
