// The track of a view for the map and the chart: what one pass keeps, how it breaks, how it
// stays bounded, and what a close view or a span of time reads back.

#include "analysis/JazdaTestowa.h"
#include "analysis/SladTrasy.h"
#include "app/KatalogTestowy.h"

#include <gtest/gtest.h>

#include <set>

namespace trasograf::testy {
namespace {

// Writes small or synthetic journeys to a temporary file, builds one track object from that file
// and compares what it gives back with values worked out from the same journeys. Building is a
// single pass that fills the zoom bands, the markers, the index of runs and the time envelope, so
// every check needs a successful build first. Close views, single records and narrow time spans
// are then checked against the positions and times put into the file. The file path and the track
// belong to the fixture, and a test that builds again replaces both the file and the earlier
// track.
class SladTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    std::string plik = katalog.Plik("trasa.trs");
    SladTrasy slad;

    // A failed ASSERT here leaves only this helper, not the test that called it, so the checks
    // after the call still run, on whatever track is there.
    void Zbuduj(const std::vector<TPozycja>& pozycje, const OpcjeSladu& opcje = {}) {
        ASSERT_EQ(ZapiszPozycje(plik, pozycje), IO_OK);
        ASSERT_EQ(slad.Zbuduj(plik, -1, opcje), IO_OK);
    }
    // Records a kilometre apart, 10 s apart, switched on only at the first.
    static std::vector<PunktJazdy> Odlegle(int n) {
        // Times are in days, hence the division by 86400. The speed is ten times the index, so the
        // fastest record is the last, and the switch-on flag is set anew for each record whatever
        // Jazda gave.
        std::vector<PunktJazdy> p;
        for (int i = 0; i < n; ++i) {
            PunktJazdy j = Jazda(0);
            j.Dlugosc = 21.0 + 0.015 * i;
            j.Chwila += i * 10.0 / 86400;
            j.Predkosc = 10 * i;
            j.Wlaczenie = i == 0;
            p.push_back(j);
        }
        return p;
    }
    static std::vector<TPozycja> Rekordy(const std::vector<PunktJazdy>& p) {
        std::vector<TPozycja> r;
        for (const auto& j : p)
            r.push_back(PozycjaJazdy(j));
        return r;
    }
    // The finest band as (index, joined to the one before) pairs.
    std::vector<std::pair<std::uint32_t, bool>> Najdrobniejsze() const {
        // This asks for the largest zoom, so it lists all shown records only while the budget has
        // not removed that band and no two records share a pixel. Odlegle spaces its records
        // widely for that reason.
        std::vector<std::pair<std::uint32_t, bool>> w;
        for (const PunktSladu& p : slad.Pasmo(NajwiekszePowiekszenie))
            w.emplace_back(p.Indeks, p.Polaczony != 0);
        return w;
    }
    std::vector<std::pair<std::uint32_t, bool>> Znaczniki() const {
        std::vector<std::pair<std::uint32_t, bool>> w;
        for (const ZnacznikSladu& z : slad.Znaczniki())
            w.emplace_back(z.Indeks, z.Start);
        return w;
    }
};

TEST_F(SladTest, PrzerwyNaWlaczeniachLukachICofnieciuCzasuIZnacznikiNagran) {
    std::vector<PunktJazdy> p = Odlegle(12);
    p[0].Wlaczenie = p[4].Wlaczenie = true;
    // All later records move together, so only the step from 7 to 8 grows, to 31 * 60 + 10 = 1870
    // s. The steps after it stay at 10 s.
    for (int i = 8; i < 12; ++i)
        p[static_cast<std::size_t>(i)].Chwila += 31.0 / 1440; // 31 minutes' pause before 8
    // Record 11 was 10 s after record 10 and now lies 10 s before it.
    p[11].Chwila -= 20.0 / 86400;                             // and a step back before 11
    Zbuduj(Rekordy(p));
    using P = std::pair<std::uint32_t, bool>;
    EXPECT_EQ(Najdrobniejsze(), (std::vector<P>{{0, false},
                                                {1, true},
                                                {2, true},
                                                {3, true},
                                                {4, false},
                                                {5, true},
                                                {6, true},
                                                {7, true},
                                                {8, false},
                                                {9, true},
                                                {10, true},
                                                {11, false}}));
    // Only a switch-on splits recordings: 0 to 3 and 4 to 11. The pause before 8 and the step back
    // before 11 break the line but set no marker.
    EXPECT_EQ(Znaczniki(), (std::vector<P>{{0, true}, {3, false}, {4, true}, {11, false}}));
    EXPECT_EQ(slad.Pominietych(), 0);
    EXPECT_EQ(slad.MaksPredkosc(), 110);

    // A longer gap setting joins 7 and 8; a switch-on whose own record is damaged still
    // breaks the track at the next record shown.
    auto r = Rekordy(p);
    // Record 4 carries the switch-on, so the flag has to be read even though its position is
    // unusable.
    r[4].Szerokosc.Ustaw("52xx.0000N");
    OpcjeSladu godzina;
    // 3600 s is more than the 1870 s pause, so 8 is joined again. The step back before 11 still
    // breaks the line, whatever the gap setting.
    godzina.PrzerwaSekund = 3600;
    Zbuduj(r, godzina);
    EXPECT_EQ(Najdrobniejsze(), (std::vector<P>{{0, false},
                                                {1, true},
                                                {2, true},
                                                {3, true},
                                                {5, false},
                                                {6, true},
                                                {7, true},
                                                {8, true},
                                                {9, true},
                                                {10, true},
                                                {11, false}}));
    // The second recording starts at 5, the first record that can be drawn, while the first one
    // still ends at 3.
    EXPECT_EQ(Znaczniki(), (std::vector<P>{{0, true}, {3, false}, {5, true}, {11, false}}));
    EXPECT_EQ(slad.Pominietych(), 1);
}

TEST_F(SladTest, PozycjeKtoreSieNieZamieniajaSaPominieteIPoliczone) {
    // legend: what is damaged in record 3 of 8
    const struct {
        const char* Opis;
        void (*Zepsuj)(TPozycja&);
    } tabela[] = {
        {"litera szerokosci", [](TPozycja& r) { r.Szerokosc.Ustaw("5212.0000E"); }},
        {"60 minut", [](TPozycja& r) { r.Szerokosc.Ustaw("5260.0000N"); }},
        {"stopnie", [](TPozycja& r) { r.Dlugosc.Ustaw("2x01.0000E"); }},
        {"pusta dlugosc", [](TPozycja& r) { r.Dlugosc.Ustaw(""); }},
        {"data", [](TPozycja& r) { r.Data.Ustaw("31/02/24"); }},
        {"godzina", [](TPozycja& r) { r.Godzina.Ustaw("24:00:00"); }},
        {"predkosc", [](TPozycja& r) { r.Predkosc.Ustaw("5a"); }},
        {"dlugosc pola", [](TPozycja& r) { r.Predkosc.Dlugosc = 9; }},
    };
    for (const auto& c : tabela) {
        // Fresh records for each case keep one kind of damage from leaking into the next.
        auto r = Rekordy(Odlegle(8));
        c.Zepsuj(r[3]);
        Zbuduj(r);
        EXPECT_EQ(slad.Rekordow(), 8) << c.Opis;
        EXPECT_EQ(slad.Pominietych(), 1) << c.Opis;
        for (int z = 0; z <= NajwiekszePowiekszenie; ++z)
            for (const PunktSladu& p : slad.Pasmo(z))
                EXPECT_NE(p.Indeks, 3u) << c.Opis << " z=" << z;
        const auto pasmo = Najdrobniejsze();
        ASSERT_EQ(pasmo.size(), 7u) << c.Opis;
        // With record 3 gone, place 3 of the band holds record 4. It is joined to record 2 across
        // 20 s, because a damaged record without a switch-on is no break.
        EXPECT_EQ(pasmo[3], std::make_pair(4u, true)) << c.Opis << ": the track goes on past it";
        // Records are addressed by their place in the file, so a skipped one gives no result and
        // those after it keep their numbers.
        EXPECT_FALSE(slad.Rekord(3)) << c.Opis;
        EXPECT_TRUE(slad.Rekord(4)) << c.Opis;
    }
}

TEST_F(SladTest, JednaPozycjaToPunktWKazdymPowiekszeniu) {
    Zbuduj(Rekordy(Odlegle(1)));
    for (int z = 0; z <= NajwiekszePowiekszenie; ++z) {
        ASSERT_EQ(slad.Pasmo(z).size(), 1u) << z;
        EXPECT_FALSE(slad.Pasmo(z)[0].Polaczony) << z;
    }
    // A recording of one record is both its start and its end, so the same index gets two markers,
    // the start first.
    EXPECT_EQ(Znaczniki(), (std::vector<std::pair<std::uint32_t, bool>>{{0, true}, {0, false}}));
    EXPECT_EQ(slad.Zasieg().X0, slad.Zasieg().X1);
    EXPECT_EQ(slad.CzasOd(), slad.CzasDo());
    const PunktSwiata w = Rzutuj(52.2, 21.0);
    // Such a tight tolerance works because 52.2 and 21.0 degrees are whole minutes, 52°12' and
    // 21°00', so writing them as text loses nothing. Only the fixed-point rounding remains.
    EXPECT_NEAR(ZeStalej(slad.Zasieg().X0), w.X, 1e-9);
    EXPECT_NEAR(ZeStalej(slad.Zasieg().Y0), w.Y, 1e-9);
}

TEST_F(SladTest, TaSamaDrogaWielokrotnieZajmujeTyleCoRaz) {
    // A loop of 2 km driven 50 times, each time 1 km/h faster; with `drganie` the fixes
    // jitter by about a metre.
    const auto Petla = [](double drganie) {
        return [drganie](std::int64_t i) {
            PunktJazdy p = Jazda(i, 1'000'000);
            const double kat = static_cast<double>(i % 360) * 3.14159265358979 / 180;
            // The remainder runs from 0 to 10, so the offset is -5 to 5 steps of 0.000002 degrees.
            // Record 1 gives 7919 % 11 = 10, which is +5 steps. A lap of 360 records shifts the
            // remainder, so a given spot on the loop meets all eleven offsets in 11 laps and
            // nothing new after that.
            const double d = static_cast<double>((i * 7919) % 11 - 5) * drganie;
            p.Szerokosc = 52.2 + 0.003 * std::sin(kat) + d;
            p.Dlugosc = 21.0 + 0.005 * std::cos(kat) - d;
            // Lap 0 is driven at 40 km/h and lap 49 at 89 km/h, the value the speed check below
            // relies on.
            p.Predkosc = 40 + static_cast<int>(i / 360);
            return p;
        };
    };
    // The checks inside are EXPECT because ASSERT cannot be used in a function that returns a
    // value. Each call overwrites the file and rebuilds the shared track.
    const auto Punktow = [&](std::int64_t petli, double drganie) {
        EXPECT_EQ(ZapiszJazde(plik, petli * 360, Petla(drganie)), IO_OK);
        EXPECT_EQ(slad.Zbuduj(plik, -1), IO_OK);
        return slad.Pasmo(14).size();
    };
    const std::size_t raz = Punktow(1, 0.000002);
    // The jitter adds lines beside the road, but only so many: the band stops growing.
    const std::size_t piecdziesiat = Punktow(50, 0.000002);
    EXPECT_LE(piecdziesiat, raz * 3);
    // Fifty laps already hold every offset, so four times as many may add at most 5 percent.
    EXPECT_LE(Punktow(200, 0.000002), piecdziesiat * 21 / 20);
    // Each line keeps the highest speed it was driven at.
    ASSERT_EQ(ZapiszJazde(plik, 50 * 360, Petla(0)), IO_OK);
    ASSERT_EQ(slad.Zbuduj(plik, -1), IO_OK);
    EXPECT_LE(slad.Pasmo(14).size(), raz * 6 / 5);
    for (const PunktSladu& p : slad.Pasmo(14)) {
        // The speed belongs to the line leading to a point, so a point that is not joined to the
        // one before is left out.
        if (p.Polaczony) {
            EXPECT_EQ(p.Predkosc, 89) << p.Indeks;
        }
    }
}

TEST_F(SladTest, PamiecOgraniczonaBudzetemNieDlugosciaTrasy) {
    // A scribble over a whole degree: every pixel of every zoom is new ground.
    const auto Bazgroly = [](std::int64_t i) {
        PunktJazdy p = Jazda(i, 500);
        // Unsigned multiplication wraps without undefined behaviour, so each index gives the same
        // scattered position on every run. Latitude and longitude take different bits of the
        // product, each as a fraction from 0 up to but not including 1.
        std::uint64_t x =
            static_cast<std::uint64_t>(i) * 6364136223846793005ull + 1442695040888963407ull;
        p.Szerokosc = 52.0 + static_cast<double>((x >> 33) % 100000) / 100000;
        p.Dlugosc = 21.0 + static_cast<double>((x >> 13) % 100000) / 100000;
        return p;
    };
    OpcjeSladu opcje;
    opcje.BudzetPasm = 20'000;
    opcje.BudzetZnacznikow = 100;
    for (std::int64_t n : {100'000, 400'000}) {
        ASSERT_EQ(ZapiszJazde(plik, n, Bazgroly), IO_OK);
        ASSERT_EQ(slad.Zbuduj(plik, -1, opcje), IO_OK);
        // The budget covers all bands together, so their sizes are summed instead of checking each
        // alone.
        std::size_t punktow = 0;
        for (int z = 0; z <= slad.NajdrobniejszePasmo(); ++z)
            punktow += slad.Pasmo(z).size();
        EXPECT_LE(punktow, opcje.BudzetPasm) << n;
        // The budget is met by giving up the finest bands, so the finest one left must be coarser
        // than the largest zoom.
        EXPECT_LT(slad.NajdrobniejszePasmo(), NajwiekszePowiekszenie) << n;
        EXPECT_LE(slad.Znaczniki().size(), opcje.BudzetZnacznikow) << n;
        // Thinning the bands does not count as skipping: every record still counts as shown.
        EXPECT_EQ(slad.Pokazanych(), n);
        // Besides the budgets only the index of runs, one entry to 256 records and never more
        // than 65,536 entries.
        EXPECT_EQ(slad.Odcinki().size(), static_cast<std::size_t>((n + 255) / 256));
        // Capacity is used for the index because reserved space is memory too. The other terms do
        // not depend on the length of the journey, so from 100,000 to 400,000 records only the
        // index term can grow, from 391 to 1563 entries.
        const std::size_t granica = opcje.BudzetPasm * sizeof(PunktSladu) +
                                    slad.Odcinki().capacity() * sizeof(SladTrasy::Odcinek) +
                                    opcje.KomorekCzasu * sizeof(KolumnaWykresu) +
                                    opcje.BudzetZnacznikow * sizeof(ZnacznikSladu) + 8 * 1024;
        EXPECT_LE(slad.Pamiec(), granica) << n;
    }
}

TEST_F(SladTest, BliskiWidokCzytaPlikKawalkamiTylkoWokolWidoku) {
    OpcjeSladu opcje;
    opcje.BudzetPasm = 3000;
    ASSERT_EQ(ZapiszJazde(plik, 20'000, [](std::int64_t i) { return Jazda(i); }), IO_OK);
    ASSERT_EQ(slad.Zbuduj(plik, -1, opcje), IO_OK);
    // The rest of the test needs zoom 15 to be finer than any band kept, so that its detail can
    // come only from the file.
    ASSERT_LT(slad.NajdrobniejszePasmo(), 15);
    // Comparing addresses shows that a zoom beyond the finest band gets that very band, not a copy
    // of it.
    EXPECT_EQ(&slad.Punkty(15), &slad.Pasmo(slad.NajdrobniejszePasmo()));
    EXPECT_EQ(slad.PoziomPunktow(), slad.NajdrobniejszePasmo());

    // An 800-pixel view at zoom 15 round record 12,345.
    const PunktJazdy srodek = Jazda(12'345);
    const PunktSwiata s = Rzutuj(srodek.Szerokosc, srodek.Dlugosc);
    // The world is 1 wide and 256 * 2^15 pixels across at this zoom, so 400 pixels are about
    // 0.0000477 of it.
    const double pol = 400.0 / (256 * std::exp2(15));
    const ObszarSwiata widok{DoStalej(s.X - pol), DoStalej(s.Y - pol), DoStalej(s.X + pol),
                             DoStalej(s.Y + pol)};
    const auto Czytaj = [&](std::size_t kawalek) {
        OdczytOdcinkow odczyt = slad.OdczytObszaru(widok);
        std::vector<RekordSladu> r;
        // The counter ends the loop if a reading never reports that it is finished, so a fault
        // shows up as failed checks and not as a hang.
        int kawalkow = 0;
        while (!odczyt.Skonczony() && kawalkow++ < 100000)
            EXPECT_TRUE(slad.CzytajDalej(odczyt, kawalek, [&](const RekordSladu& x) {
                r.push_back(x);
                return true;
            }));
        return r;
    };
    const std::vector<RekordSladu> naRaz = Czytaj(1'000'000);
    // Seven does not divide 256, so pieces end in the middle of runs. The break flag must carry
    // over from one piece to the next to match the reading in one go.
    const std::vector<RekordSladu> poTrochu = Czytaj(7);
    ASSERT_EQ(poTrochu.size(), naRaz.size());
    for (std::size_t i = 0; i < naRaz.size(); ++i) {
        EXPECT_EQ(poTrochu[i].Indeks, naRaz[i].Indeks);
        EXPECT_EQ(poTrochu[i].Przerwa, naRaz[i].Przerwa) << naRaz[i].Indeks;
    }
    std::set<std::uint32_t> indeksy;
    for (const RekordSladu& r : naRaz)
        indeksy.insert(r.Indeks);
    int wWidoku = 0;
    // Every record of the journey is projected again and tested against the view, independently of
    // the index. The reading may return extra records, but may not miss one that lies inside.
    for (std::int64_t i = 0; i < 20'000; ++i) {
        const PunktJazdy j = Jazda(i);
        const PunktSwiata w = Rzutuj(j.Szerokosc, j.Dlugosc);
        if (widok.Zawiera(DoStalej(w.X), DoStalej(w.Y))) {
            ++wWidoku;
            EXPECT_TRUE(indeksy.count(static_cast<std::uint32_t>(i))) << i;
        }
    }
    // Guards against a view so empty that the check above would prove little.
    EXPECT_GT(wWidoku, 20);
    EXPECT_LE(naRaz.size(), 3u * 256 + 2) << "only the runs round the view";
    // In file order; a piece starts at a switch-on and where the reading skipped records.
    for (std::size_t i = 1; i < naRaz.size(); ++i) {
        const bool ciagle = naRaz[i].Indeks == naRaz[i - 1].Indeks + 1;
        EXPECT_EQ(naRaz[i].Przerwa, !ciagle || naRaz[i].Indeks % 1000 == 0) << naRaz[i].Indeks;
    }
    // The line out of the last run read ends at the next record, read for it.
    EXPECT_EQ(naRaz.back().Indeks % 256, 0u);
    EXPECT_FALSE(naRaz.back().Przerwa);

    // A click finds the nearest record round a point, no further than its radius.
    const std::uint32_t piksel = DoStalej(1.0 / (256 * std::exp2(15)));
    // The point is 2 pixels off one way and 1 the other, about 2.2 pixels from the record and well
    // within the radius of 6. The second query is 100 pixels off and must find nothing.
    const auto blisko = slad.NajblizszyRekord(DoStalej(s.X) + 2 * piksel, DoStalej(s.Y) - piksel,
                                              6 * piksel, 100000);
    ASSERT_TRUE(blisko);
    EXPECT_EQ(blisko->Indeks, 12'345u);
    EXPECT_FALSE(
        slad.NajblizszyRekord(DoStalej(s.X), DoStalej(s.Y) + 100 * piksel, 6 * piksel, 100000));
}

TEST_F(SladTest, WykresKolumnamiIRekordami) {
    ASSERT_EQ(ZapiszJazde(plik, 5000, [](std::int64_t i) { return Jazda(i); }), IO_OK);
    OpcjeSladu opcje;
    opcje.KomorekCzasu = 64; // coarse enough that a close span reads the file back
    ASSERT_EQ(slad.Zbuduj(plik, -1, opcje), IO_OK);
    // Spans are half-open, so one second is added to take in the last record: 4999 * 10 + 1 =
    // 49,991.
    const std::int64_t od = slad.CzasOd(), doCzasu = slad.CzasDo() + 1;
    EXPECT_EQ(doCzasu - od, 49'991);
    constexpr int kolumn = 50;
    std::vector<KolumnaWykresu> wzor(kolumn);
    // Expected columns come straight from the journey. Record 99 falls in 49,500 / 49,991 = column
    // 0 and record 100 in column 1, about a hundred records to a column.
    for (std::int64_t i = 0; i < 5000; ++i)
        wzor[static_cast<std::size_t>(i * 10 * kolumn / (doCzasu - od))].Dodaj(
            static_cast<std::uint16_t>(Jazda(i).Predkosc));
    for (bool czytaj : {true, false}) {
        std::vector<KolumnaWykresu> kolumny;
        std::vector<RekordSladu> rekordy;
        slad.Wykres(od, doCzasu, kolumn, czytaj, kolumny, rekordy);
        ASSERT_EQ(kolumny.size(), std::size_t{kolumn}) << czytaj;
        EXPECT_TRUE(rekordy.empty());
        for (int c = 0; c < kolumn; ++c) {
            const auto& k = kolumny[static_cast<std::size_t>(c)];
            const auto& w = wzor[static_cast<std::size_t>(c)];
            if (czytaj) {
                EXPECT_EQ(k.Min, w.Min) << c;
                EXPECT_EQ(k.Max, w.Max) << c;
            } else { // the envelope's coarse columns may reach into their neighbours
                // The envelope may only widen a column, never lose an extreme: its minimum can be
                // lower and its maximum higher than the true ones.
                EXPECT_LE(k.Min, w.Min) << c;
                EXPECT_GE(k.Max, w.Max) << c;
            }
        }
    }
    // A span of 100 records at 100 columns: the records themselves, breaks marked.
    std::vector<KolumnaWykresu> kolumny;
    std::vector<RekordSladu> rekordy;
    // At 10 s a record, the span holds records 950 to 1049. Record 1050 falls exactly on its end
    // and is outside.
    slad.Wykres(od + 9'500, od + 10'500, 100, true, kolumny, rekordy);
    EXPECT_TRUE(kolumny.empty());
    std::set<std::uint32_t> wSpanie;
    for (const RekordSladu& r : rekordy) {
        if (&r != &rekordy.front()) { // the chart starts its line there anyway
            EXPECT_EQ(r.Przerwa, r.Indeks % 1000 == 0) << r.Indeks;
        }
        // The reading may bring neighbours from outside the span, so only records inside it are
        // counted.
        if (r.Czas >= od + 9'500 && r.Czas < od + 10'500)
            wSpanie.insert(r.Indeks);
    }
    EXPECT_EQ(wSpanie.size(), 100u);
    EXPECT_EQ(*wSpanie.begin(), 950u);
}

TEST_F(SladTest, RekordWChwiliIOdczytJednegoRekordu) {
    ASSERT_EQ(ZapiszJazde(plik, 3000, [](std::int64_t i) { return Jazda(i); }), IO_OK);
    ASSERT_EQ(slad.Zbuduj(plik, -1), IO_OK);
    const std::int64_t t = slad.CzasOd() + 1234 * 10;
    EXPECT_EQ(slad.RekordWChwili(t, 0)->Indeks, 1234u);
    EXPECT_EQ(slad.RekordWChwili(t + 3, 5)->Indeks, 1234u);
    // Seven seconds past record 1234 is three before 1235, so the nearer one wins. At five seconds
    // both are equally far, and a tolerance of 4 reaches neither.
    EXPECT_EQ(slad.RekordWChwili(t + 7, 5)->Indeks, 1235u);
    EXPECT_FALSE(slad.RekordWChwili(t + 5, 4));
    EXPECT_FALSE(slad.RekordWChwili(slad.CzasDo() + 100, 60));
    const auto r = slad.Rekord(2999);
    ASSERT_TRUE(r);
    const PunktJazdy j = Jazda(2999);
    const PunktSwiata w = Rzutuj(j.Szerokosc, j.Dlugosc);
    // Positions are stored to 0.0001 of a minute, so rounding can move this record by a few
    // billionths of the world's width. That is why the tolerance is wider than for the single
    // position above.
    EXPECT_NEAR(ZeStalej(r->X), w.X, 1e-8);
    EXPECT_NEAR(ZeStalej(r->Y), w.Y, 1e-8);
    EXPECT_EQ(r->Predkosc, j.Predkosc);
    EXPECT_EQ(r->Czas, slad.CzasDo());
    EXPECT_FALSE(slad.Rekord(3000));

    // A failed build must not leave the 3000 records of the earlier track readable.
    EXPECT_NE(slad.Zbuduj(katalog.Plik("brak.trs"), -1), IO_OK);
    EXPECT_TRUE(slad.Pusty());
    EXPECT_FALSE(slad.Rekord(0));
}

} // namespace
} // namespace trasograf::testy
