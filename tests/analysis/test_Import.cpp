// The import of other devices' tracks: round trips through our own GPX and KML, each format's
// points and segments, the ranges a record can hold, and bad files as a table.

#include "TrasyMapy.h"
#include "analysis/formaty/KolejkaPlikowa.h"
#include "analysis/formaty/PolaPlikow.h"
#include "app/KatalogTestowy.h"
#include "route/Konwersje.h"
#include "route/StrefaWarszawy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace trasograf::testy {
namespace {

// Writes small track files into a test folder, imports them with ImportujTrase and compares the
// records read back from the target file, as text lines, with the expected ones. The ImportTras
// fixture holds the folder, the target path and the progress object, and the parameterised suites
// derive from it. Round trips go through our own writers first; the other cases build GPX, KML or
// NMEA text by hand. Skipped points, unreadable lines and errors are checked through the returned
// result, file access errors through the progress object. The time parser and the disk-backed
// queue are tested directly at the end.
std::string Gpx(const std::string& tresc, const char* wersja = "1/1") {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" "
                       "creator=\"x\" xmlns=\"http://www.topografix.com/GPX/") +
           wersja + "\">\n" + tresc + "</gpx>\n";
}

// Declares the gx prefix as well as the KML namespace, so fragments with gx:Track or gx:coord are
// well-formed without declaring it themselves. The fragment lands directly inside Document.
std::string Kml(const std::string& tresc) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml "
           "xmlns=\"http://www.opengis.net/kml/2.2\" "
           "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n<Document>\n" +
           tresc + "</Document>\n</kml>\n";
}

// The target path is built from katalog, so katalog has to stay declared before cel: members are
// initialised in declaration order. The imports of one test share this one target.
class ImportTras : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    BezPostepu postep;
    std::string cel = katalog.Plik("import.tmp");

    // Writes the bytes as given, without any conversion, so a test can pass other encodings,
    // control characters or a torn end. The offset is in hours and is added to UTC to get the
    // recorded local time: 07:15:30Z with offset 2 is stored as 09:15:30.
    WynikImportu Importuj(const std::string& nazwa, const std::string& tresc, int offset = 0) {
        const std::string plik = katalog.Plik(nazwa);
        ZapiszBajty(plik, tresc);
        return ImportujTrase(plik, cel, offset, nullptr, postep);
    }
    // Reads the target file anew on each call, so it shows the latest import and has to be called
    // after it.
    std::vector<std::string> Zapisane() const { return Opisy(CzytajRekordy(cel)); }
};

// The speed the import gives a point without one: distance over time since the previous point.
std::string Predkosc(double sz1, double dl1, double sz2, double dl2, double sekundy) {
    // The coordinates are narrowed to float before the distance is taken, so the expected speed
    // carries that rounding too.
    const double km = Odleglosc(static_cast<float>(sz1), static_cast<float>(dl1),
                                static_cast<float>(sz2), static_cast<float>(dl2));
    // Kilometres times 3600 over seconds gives km/h, rounded half to even: 0.15 km in 60 s is 9
    // km/h. The seconds must not be 0.
    return std::to_string(ZaokraglijDoParzystej(km * 3600.0 / sekundy));
}

// One round trip: the writer to export with, the format the import should then recognise, and the
// hour offset used both ways. Zapisz takes its type from ZapiszGpx, so each writer put here needs
// that same signature.
struct Obieg {
    const char* Nazwa;
    decltype(&ZapiszGpx) Zapisz;
    FormatImportu Format;
    int Offset;
};

// GoogleTest finds this by argument-dependent lookup and prints it when a case fails, instead of
// the raw bytes of the struct.
void PrintTo(const Obieg& o, std::ostream* s) {
    *s << o.Nazwa << " " << o.Offset;
}

class ObiegTrasy : public ImportTras, public ::testing::WithParamInterface<Obieg> {};

// Six decimals of a degree are finer than half of 1/10000 of a minute (1/600000 degree), so the
// degree-minute texts come back exactly; the km/h come back from m/s with two decimals. Only a
// coordinate of exactly 0 loses its hemisphere: it comes back N or E.
TEST_P(ObiegTrasy, TrasaWracaTymiSamymiTekstami) {
    const Obieg& o = GetParam();
    const auto trasa = RoznaTrasa(1000);
    const std::string widok = katalog.Plik("widok.trs"), plik = katalog.Plik(o.Nazwa);
    ZapiszRekordy(widok, trasa);
    ASSERT_TRUE(o.Zapisz(widok, plik, {"x", o.Offset, 1678881600}, nullptr, postep).Pelny);
    // The import gets the same offset as the export. With a different one each time would come
    // back shifted by the difference, and the text comparison would fail.
    const WynikImportu w = ImportujTrase(plik, cel, o.Offset, nullptr, postep);
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    EXPECT_EQ(w.Format, o.Format);
    EXPECT_EQ(w.Zapisane, 1000);
    EXPECT_EQ(w.Pominiete.Suma(), 0);
    // The expectation is a changed copy of the input: just the two zero texts with S or W are
    // turned to N or E, as described above the test. Everything else has to match to the last
    // character.
    auto oczekiwane = trasa;
    for (auto& p : oczekiwane) {
        if (p.Szerokosc.Tekst() == "0000.0000S")
            p.Szerokosc.Ustaw("0000.0000N");
        if (p.Dlugosc.Tekst() == "0000.0000W")
            p.Dlugosc.Ustaw("0000.0000E");
    }
    EXPECT_EQ(Zapisane(), Opisy(oczekiwane));
}

INSTANTIATE_TEST_SUITE_P(, ObiegTrasy,
                         ::testing::Values(Obieg{"trasa.gpx", &ZapiszGpx, FormatImportu::Gpx, 1},
                                           Obieg{"trasa.gpx", &ZapiszGpx, FormatImportu::Gpx, -6},
                                           Obieg{"trasa.kml", &ZapiszKml, FormatImportu::Kml, 1},
                                           Obieg{"trasa.kml", &ZapiszKml, FormatImportu::Kml, 7}),
                         [](const auto& i) {
                             // The file name repeats between rows, so the test name is made from
                             // format and offset. A minus sign is not allowed in a GoogleTest
                             // name, so the sign is spelled out and -6 becomes GpxMinus6.
                             return std::string(i.param.Format == FormatImportu::Gpx ? "Gpx"
                                                                                     : "Kml") +
                                    (i.param.Offset < 0 ? "Minus" : "Plus") +
                                    std::to_string(std::abs(i.param.Offset));
                         });

// A year of records every 20 minutes as a download in Warsaw leaves them: local times of winter,
// summer and winter again, the repeated autumn hour twice.
std::vector<TPozycja> RokWWarszawie(const IZasadyStrefy& zasady) {
    std::vector<TPozycja> trasa;
    // The year is bounded in UTC: 365 days at 72 records a day give 26280. The local times
    // therefore start at 01:00 on 1 January and run into the first hour of 2022.
    const std::int64_t od = DniOdEpoki(2021, 1, 1) * 86400,
                       doKonca = DniOdEpoki(2022, 1, 1) * 86400;
    char data[16], godzina[16];
    // Stepping through UTC and converting each instant is what repeats the autumn hour. A loop
    // over local times would meet 02:00, 02:20 and 02:40 once, and would also produce spring times
    // that do not exist.
    for (std::int64_t utc = od; utc < doKonca; utc += 1200) {
        const std::int64_t lokalny = utc + zasady.PrzesuniecieSekund(utc);
        const DataKalendarza d = DataZDni(DobaSekundy(lokalny));
        // Seconds since local midnight. The day is taken from the shifted time, so date and clock
        // change together: 23:40 UTC in winter becomes 00:40, s = 2400, on the next date.
        const auto s = static_cast<int>(lokalny - DobaSekundy(lokalny) * 86400);
        std::snprintf(data, sizeof data, "%02d/%02d/%02d", d.Dzien, d.Miesiac, d.Rok % 100);
        std::snprintf(godzina, sizeof godzina, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        // The last argument is true for the first point alone, because the vector is still empty
        // when it is evaluated. The whole year is thus one recording.
        trasa.push_back(Poz(data, godzina, "50", trasa.empty()));
    }
    return trasa;
}

TEST_F(ImportTras, RokZeStrefaSystemuWracaTymiSamymiCzasami) {
    const StrefaWarszawy zasady;
    const StrefaCzasu strefa(zasady);
    // The same rules generate the track and, through strefa, convert it on export and import, so
    // the three agree on when the clocks change.
    const auto trasa = RokWWarszawie(zasady);
    const std::string widok = katalog.Plik("widok.trs");
    ZapiszRekordy(widok, trasa);
    for (const auto& [nazwa, zapisz] :
         {std::pair{"rok.gpx", &ZapiszGpx}, {"rok.kml", &ZapiszKml}}) {
        const std::string plik = katalog.Plik(nazwa);
        const WynikEksportuXml e = zapisz(widok, plik, {"x", strefa, 0}, nullptr, postep);
        ASSERT_TRUE(e.Pelny) << nazwa;
        EXPECT_EQ(e.Dwuznaczne, 6) << nazwa; // 02:00, 02:20 and 02:40 of 31 October, twice each
        const std::string tekst = CzytajBajty(plik);
        // Three probes of the written offset: winter, summer, and 03:00 on the day the clocks go
        // back. That last hour comes after the change and occurs once, so it has to carry +01:00
        // already.
        EXPECT_NE(tekst.find("2021-01-15T12:00:00+01:00"), std::string::npos) << nazwa;
        EXPECT_NE(tekst.find("2021-07-15T12:00:00+02:00"), std::string::npos) << nazwa;
        EXPECT_NE(tekst.find("2021-10-31T03:00:00+01:00"), std::string::npos) << nazwa;
        const WynikImportu w = ImportujTrase(plik, cel, strefa, nullptr, postep);
        EXPECT_EQ(w.Blad, BladImportu::Brak) << nazwa;
        EXPECT_EQ(w.Pominiete.Suma(), 0) << nazwa;
        // Equality over the whole year includes the repeated hour. Its local texts are the same
        // twice over, and their order has to survive the trip through UTC.
        EXPECT_EQ(Zapisane(), Opisy(trasa)) << nazwa;
    }
}

TEST_F(ImportTras, WzorceEksportuWracajaBezPominietegoRekordu) {
    for (const char* wzorzec : {"eksport_mala.gpx", "eksport_mala.kml"}) {
        // Reads a stored sample file instead of a fresh export, so a reader that drifts together
        // with the writer would still be caught. The offset of 1 hour is the one that gives back
        // the times of MalaTrasa.
        const WynikImportu w =
            ImportujTrase((DaneTestow() / wzorzec).string(), cel, 1, nullptr, postep);
        EXPECT_EQ(w.Blad, BladImportu::Brak) << wzorzec;
        auto trasa = MalaTrasa();
        trasa.erase(trasa.begin() + 3); // 31/02/21 was left out of the export
        EXPECT_EQ(Zapisane(), Opisy(trasa)) << wzorzec;
    }
}

TEST_F(ImportTras, Gpx11SegmentyStrefyIPredkoscRozszerzenia) {
    // Mixes what one file can hold. The metadata time and the waypoint must not become records
    // beside a track, and a time without a zone counts as UTC: 09:53:25 with offset 1 gives
    // 10:53:25. The speed is found inside an extension as well as directly under extensions.
    const auto w = Importuj(
        "a.gpx",
        Gpx("<metadata><time>2021-01-01T00:00:00Z</time></metadata>\n"
            "<wpt lat=\"1\" lon=\"1\"><time>2021-01-01T00:00:00Z</time></wpt>\n"
            "<trk><name>x</name><trkseg>\n"
            "<trkpt lat=\"52.224278\" lon=\"21.002057\"><ele>100</ele>"
            "<time>2021-08-17T22:59:50Z</time><extensions><gpxtpx:TrackPointExtension "
            "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\">"
            "<gpxtpx:speed>15.83</gpxtpx:speed></gpxtpx:TrackPointExtension></extensions></trkpt>\n"
            "<trkpt lat=\"52.225\" lon=\"21.0033\"><time>2021-08-18T01:00:05.750+02:00</time>"
            "</trkpt>\n</trkseg><trkseg>\n"
            "<trkpt lat=\"-33.868723\" lon=\"-7.208333\"><time>2021-08-18T09:53:25</time>"
            "<extensions><speed>0</speed></extensions></trkpt>\n"
            "</trkseg></trk>\n"),
        1);
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    EXPECT_EQ(w.Format, FormatImportu::Gpx);
    // Each segment opens a recording, marked at the end of its first line. The stated speed is
    // m/s: 15.83 * 3.6 = 56.99, stored as 57. The second time, 01:00:05.750+02:00, is
    // 23:00:05.750Z and becomes 00:00:06 local, so its speed is worked out over 16 s.
    EXPECT_EQ(Zapisane(), (std::vector<std::string>{
                              "17/08/21 23:59:50 5213.4567N 2100.1234E 57 Wł.",
                              "18/08/21 00:00:06 5213.5000N 2100.1980E " + // .750 rounded
                                  Predkosc(52.224278, 21.002057, 52.225, 21.0033, 16),
                              "18/08/21 10:53:25 3352.1234S 0712.5000W 0 Wł.",
                          }));
}

TEST_F(ImportTras, Gpx10TrasaZPredkosciaWMetrachNaSekunde) {
    // Here the namespace is that of GPX 1.0, speed stands directly under the point, and the points
    // come from routes instead of tracks. Each route opens a recording.
    const auto w = Importuj("a.gpx",
                            Gpx("<rte><rtept lat=\"52.0\" lon=\"21.0\"><time>2002-05-13T07:15:30Z"
                                "</time><speed>10</speed></rtept>\n"
                                "<rtept lat=\"52.01\" lon=\"21.0\"><time>2002-05-13T07:16:30Z"
                                "</time></rtept></rte>\n"
                                "<rte><rtept lat=\"52.02\" lon=\"21.0\"><time>2002-05-13T07:17:30Z"
                                "</time><speed>20.5</speed></rtept></rte>\n",
                                "1/0"),
                            2);
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    // 10 m/s gives 36 km/h and 20.5 m/s gives 73.8, stored as 74. The middle point has no speed of
    // its own, so it gets distance over the 60 s since the point before.
    EXPECT_EQ(Zapisane(), (std::vector<std::string>{
                              "13/05/02 09:15:30 5200.0000N 2100.0000E 36 Wł.",
                              "13/05/02 09:16:30 5200.6000N 2100.0000E " +
                                  Predkosc(52.0, 21.0, 52.01, 21.0, 60),
                              "13/05/02 09:17:30 5201.2000N 2100.0000E 74 Wł.",
                          }));
}

TEST_F(ImportTras, PunktySpozaZakresowRekorduLiczoneAZnacznikPrzechodziNaNastepny) {
    // Each refused point breaks one rule and carries an otherwise usable record, so the counters
    // tell the reasons apart. The speed limit is tested from both sides: 71 m/s rounds to 256 km/h
    // and is refused, 70.8 rounds to 255 and is kept.
    const auto w = Importuj(
        "a.gpx",
        Gpx("<trk><trkseg>\n"
            "<trkpt lat=\"52\" lon=\"21\"><time>2021-08-17T10:00:00Z</time><speed>71</speed>"
            "</trkpt>\n" // 255.6 km/h
            "<trkpt lat=\"52\" lon=\"120.5\"><time>2021-08-17T10:00:01Z</time></trkpt>\n"
            "<trkpt lat=\"95\" lon=\"21\"><time>2021-08-17T10:00:02Z</time></trkpt>\n"
            "<trkpt lat=\"x\" lon=\"21\"><time>2021-08-17T10:00:03Z</time></trkpt>\n"
            "<trkpt lon=\"21\"><time>2021-08-17T10:00:03Z</time></trkpt>\n"
            "<trkpt lat=\"52\" lon=\"21\"><time>1985-08-17T10:00:04Z</time></trkpt>\n"
            "<trkpt lat=\"52\" lon=\"21\"><time>2090-01-01T00:00:00Z</time></trkpt>\n"
            "<trkpt lat=\"52\" lon=\"21\"></trkpt>\n"
            "<trkpt lat=\"52\" lon=\"21\"><time>17.08.2021 10:00</time></trkpt>\n"
            "<trkpt lat=\"52\" lon=\"21\"><time>2021-08-17T10:00:05Z</time><speed>70.8</speed>"
            "</trkpt>\n" // 254.9 km/h
            "<trkpt lat=\"52\" lon=\"-99.99999\"><time>2021-08-17T10:00:06Z</time>"
            "<speed>1</speed></trkpt>\n"
            "</trkseg></trk>\n"));
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    // The count covers refused points too: 1 + 1 + 3 + 2 + 2 skipped and 2 written make 11.
    EXPECT_EQ(w.Punkty, 11);
    EXPECT_EQ(w.Pominiete.Predkosc, 1);
    EXPECT_EQ(w.Pominiete.Dlugosc, 1);
    EXPECT_EQ(w.Pominiete.Polozenie, 3);
    EXPECT_EQ(w.Pominiete.Rok, 2);
    EXPECT_EQ(w.Pominiete.BezCzasu, 2);
    // The first point of the segment was refused, so its start marker moves to the first point
    // kept, at 10:00:05. The longitude -99.99999 still fits: 0.99999 of a degree is 59.9994
    // minutes, written as 9959.9994W.
    EXPECT_EQ(Zapisane(), (std::vector<std::string>{
                              "17/08/21 10:00:05 5200.0000N 2100.0000E 255 Wł.",
                              "17/08/21 10:00:06 5200.0000N 9959.9994W 4",
                          }));
}

// A point of a track without speeds, as latitude, longitude and seconds after 10:00 UTC.
struct Fix {
    double Sz, Dl;
    int Sekunda;
};

std::string GpxBezPredkosci(const std::vector<Fix>& punkty) {
    std::string t = "<trk><trkseg>\n";
    char b[160];
    for (const Fix& f : punkty) {
        // Splits the seconds into a clock time starting at 10:00: 740 becomes 10:12:20. The date
        // is fixed, so a value of 50400 or more would give an hour of 24 and an invalid time.
        std::snprintf(b, sizeof b,
                      "<trkpt lat=\"%.6f\" lon=\"%.6f\"><time>2021-08-17T%02d:%02d:%02dZ</time>"
                      "</trkpt>\n",
                      f.Sz, f.Dl, 10 + f.Sekunda / 3600, f.Sekunda / 60 % 60, f.Sekunda % 60);
        t += b;
    }
    return Gpx(t + "</trkseg></trk>\n");
}

// n points 40 km/h northwards, one every 5 s from sekunda on.
std::vector<Fix> Przejazd(double sz, double dl, int sekunda, int n) {
    std::vector<Fix> p;
    // A step of 0.0005 degree of latitude is about 55.6 m; in 5 s that makes 40 km/h. The last
    // point lies at sekunda + 5 * (n - 1), which the caller needs when placing what follows.
    for (int i = 0; i < n; ++i)
        p.push_back({sz + i * 0.0005, dl, sekunda + 5 * i});
    return p;
}

// Appends without sorting, so the parts have to be passed in time order. The first argument is
// taken by value and returned, which leaves the caller's vector as it was.
std::vector<Fix> Razem(std::vector<Fix> a, const std::vector<Fix>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Odrzucone is expected in the skipped-for-speed counter, and Rejestracje is the number of records
// that open a recording. In each row Zapisane and Odrzucone add up to the number of points.
struct Sasiedzi {
    const char* Nazwa;
    std::vector<Fix> Punkty;
    std::int64_t Zapisane, Odrzucone, Rejestracje;
};

void PrintTo(const Sasiedzi& s, std::ostream* o) {
    *o << s.Nazwa;
}

class PunktyOcenianeSasiadami : public ImportTras,
                                public ::testing::WithParamInterface<Sasiedzi> {};

// A point is judged against both its neighbours: the isolated impossible one is refused, the
// run after it is kept, and a jump between two plausible runs starts a new recording.
TEST_P(PunktyOcenianeSasiadami, OdrzucaTylkoOdosobnionyPunkt) {
    const Sasiedzi& s = GetParam();
    // The points carry no speed, so the import has to work it out from distance and time, which is
    // what exposes an impossible neighbour.
    const auto w = Importuj("a.gpx", GpxBezPredkosci(s.Punkty));
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    EXPECT_EQ(w.Zapisane, s.Zapisane);
    EXPECT_EQ(w.Pominiete.Predkosc, s.Odrzucone);
    const auto r = CzytajRekordy(cel);
    // Counts start markers rather than gaps. A refused first point must hand its marker on, or the
    // count would fall to 0.
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const TPozycja& p) { return p.Wlaczenie; }),
              s.Rejestracje);
    for (const TPozycja& p : r) // the refused points are the ones off the 21st meridian
        EXPECT_EQ(p.Dlugosc.Tekst(), "2100.0000E") << Opis(p);
}

// In the 40 km jump the first run ends at 52.038 after 380 s and the next starts at 52.4 after 740
// s: about 40 km in 360 s, or 400 km/h. Both sides run on plausibly, so nothing is refused and a
// second recording starts. The lone point in the middle differs: without it the neighbours are
// 0.0005 degree and 10 s apart, about 20 km/h.
INSTANTIATE_TEST_SUITE_P(
    , PunktyOcenianeSasiadami,
    ::testing::Values(
        Sasiedzi{"PierwszyFixNaZerze", Razem({{0, 0, 0}}, Przejazd(52, 21, 30, 60)), 60, 1, 1},
        Sasiedzi{"NieaktualnyPierwszyFix29kmDalej",
                 Razem({{52.26, 21.01, 0}}, Przejazd(52, 21, 5, 200)), 200, 1, 1},
        Sasiedzi{"Skok40kmPoSzesciuMinutach",
                 Razem(Przejazd(52, 21, 0, 77), Przejazd(52.4, 21, 5 * 76 + 360, 43)), 120, 0, 2},
        Sasiedzi{
            "OdosobnionyPunktWSrodku",
            Razem(Razem(Przejazd(52, 21, 0, 10), {{52.3, 21.2, 50}}), Przejazd(52.005, 21, 55, 10)),
            20, 1, 1},
        Sasiedzi{"OdosobnionyPunktNaKoncu", Razem(Przejazd(52, 21, 0, 10), {{0, 0, 50}}), 10, 1, 1},
        Sasiedzi{"JedynyPunkt", {{52, 21, 0}}, 1, 0, 1}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

TEST_F(ImportTras, KmlSladInnegoUrzadzeniaIMultiTrack) {
    // Times and positions stand in separate lists and are paired by order, and a position is
    // longitude first. The unreadable "bad" uses up the time 09:02, so the position after it has
    // none left. A position without an altitude is accepted.
    const auto w = Importuj(
        "a.kml", Kml("<Placemark><gx:MultiTrack><gx:Track>\n"
                     "<when>2021-08-17T08:00:00Z</when><when>2021-08-17T08:01:00Z</when>\n"
                     "<gx:coord>21.0 52.0 120</gx:coord><gx:coord>21.0 52.01 120</gx:coord>\n"
                     "</gx:Track><gx:Track>\n"
                     "<when>2021-08-17T09:00:00Z</when><when>2021-08-17T09:01:00Z</when>"
                     "<when>2021-08-17T09:02:00Z</when>\n"
                     "<gx:coord>-7.5 -33.5 0</gx:coord><gx:coord>-7.5 -33.5</gx:coord>"
                     "<gx:coord>bad</gx:coord><gx:coord>1 1 1</gx:coord>\n"
                     "</gx:Track></gx:MultiTrack></Placemark>\n"));
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    EXPECT_EQ(w.Format, FormatImportu::Kml);
    EXPECT_EQ(w.Pominiete.Polozenie, 1); // "bad"
    EXPECT_EQ(w.Pominiete.BezCzasu, 1);  // a fourth position without a time
    // Each gx:Track opens its own recording, also inside one MultiTrack. A first point has nothing
    // to measure a speed from and gets 0, so the jump between the two tracks yields no speed.
    EXPECT_EQ(Zapisane(), (std::vector<std::string>{
                              "17/08/21 08:00:00 5200.0000N 2100.0000E 0 Wł.",
                              "17/08/21 08:01:00 5200.6000N 2100.0000E " +
                                  Predkosc(52.0, 21.0, 52.01, 21.0, 60),
                              "17/08/21 09:00:00 3330.0000S 0730.0000W 0 Wł.",
                              "17/08/21 09:01:00 3330.0000S 0730.0000W 0",
                          }));
}

// The default KML of many programs: a line in a placemark with a time span. Its points take
// times spread evenly over the span, and the result says so.
TEST_F(ImportTras, KmlLiniaZPrzedzialemCzasuRozlozonaRowno) {
    // Positions may be separated by spaces or line breaks and may lack an altitude; the third one
    // does. All four still have to count, since the spacing of the times depends on the number of
    // points.
    const auto w = Importuj(
        "a.kml", Kml("<Placemark><name>x</name><TimeSpan><begin>2021-08-17T10:00:00Z</begin>"
                     "<end>2021-08-17T10:01:00Z</end></TimeSpan><LineString><coordinates>\n"
                     "21.0,52.0,100 21.0,52.001,100\n21.0,52.002 21.0,52.003,0\n"
                     "</coordinates></LineString></Placemark>\n"));
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    EXPECT_EQ(w.Zapisane, 4);
    // Both ends of the span are used, so 4 points leave 3 gaps: 60 s / 3 = 20 s. Rozlozone reports
    // how many times were made up and the span they came from, in Unix seconds.
    EXPECT_EQ(w.Rozlozone.Punkty, 4);
    EXPECT_EQ(w.Rozlozone.Od, 1629194400);
    EXPECT_EQ(w.Rozlozone.Do, 1629194460);
    EXPECT_EQ(Godziny(CzytajRekordy(cel)),
              (std::vector<std::string>{"10:00:00", "10:00:20", "10:00:40", "10:01:00"}));
}

// Waypoints alone, as some phones write a log: the timed ones become one recording in time
// order; beside a track they are places, not points of it.
TEST_F(ImportTras, GpxZSamychPunktowWptWKolejnosciCzasu) {
    const auto w = Importuj(
        "a.gpx", Gpx("<wpt lat=\"52.002\" lon=\"21\"><time>2021-08-17T10:00:40Z</time></wpt>\n"
                     "<wpt lat=\"52\" lon=\"21\"><time>2021-08-17T10:00:00Z</time></wpt>\n"
                     "<wpt lat=\"52.5\" lon=\"21\"><name>bez czasu</name></wpt>\n"
                     "<wpt lat=\"52.001\" lon=\"21\"><time>2021-08-17T10:00:20Z</time></wpt>\n"));
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    // The waypoint without a time is left out and not counted as skipped. The three timed ones
    // stand out of order in the file, so the speeds below hold only once they are sorted.
    EXPECT_EQ(w.Pominiete.Suma(), 0);
    EXPECT_EQ(Zapisane(),
              (std::vector<std::string>{
                  "17/08/21 10:00:00 5200.0000N 2100.0000E 0 Wł.",
                  "17/08/21 10:00:20 5200.0600N 2100.0000E " + Predkosc(52, 21, 52.001, 21, 20),
                  "17/08/21 10:00:40 5200.1200N 2100.0000E " + Predkosc(52.001, 21, 52.002, 21, 20),
              }));
}

TEST_F(ImportTras, DlugiSladPrzechodziPrzezKolejkeNaDysku) {
    // Every time first, then every position, then every speed: far more than the queue
    // keeps in memory.
    const int n = 10000;
    // Three separate lists reproduce the order of the file, in which no point is complete until
    // the speeds arrive. The import has to hold back times and positions until then.
    std::string kiedy, gdzie, predkosci;
    char b[96];
    for (int i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "<when>2021-08-17T%02d:%02d:%02dZ</when>\n", i / 3600,
                      i / 60 % 60, i % 60);
        kiedy += b;
        std::snprintf(b, sizeof b, "<gx:coord>%.6f 52.0 0</gx:coord>\n", 21.0 + i * 1e-5);
        gdzie += b;
        // The remainder by 70 keeps the speeds at 69 m/s or less, 248 km/h, so no point is refused
        // for speed and the full count can be expected.
        std::snprintf(b, sizeof b, "<gx:value>%d.00</gx:value>\n", i % 70);
        predkosci += b;
    }
    // A heart rate array comes before the speed array and uses the same gx:value element. The
    // values have to be told apart by the array's name, or its single 80 would shift each later
    // speed by one point.
    const auto w =
        Importuj("a.kml", Kml("<Placemark><gx:Track>\n" + kiedy + gdzie +
                              "<ExtendedData><SchemaData schemaUrl=\"#s\"><gx:SimpleArrayData "
                              "name=\"heartrate\"><gx:value>80</gx:value></gx:SimpleArrayData>"
                              "<gx:SimpleArrayData name=\"speed\">\n" +
                              predkosci +
                              "</gx:SimpleArrayData></SchemaData></ExtendedData>\n"
                              "</gx:Track></Placemark>\n"));
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    ASSERT_EQ(w.Zapisane, n);
    const auto r = CzytajRekordy(cel);
    // Samples the ends and both sides of the multiples of 4096, where an error of one in a
    // buffered queue would show. Record 4096 has the time 01:08:16 and the speed 36 m/s, or 130
    // km/h.
    for (int i : {0, 4095, 4096, 4097, 8191, 8192, n - 1}) {
        const auto t = TekstWspolrzednej(21.0 + i * 1e-5, 'E', 'W');
        std::snprintf(b, sizeof b, "17/08/21 %02d:%02d:%02d 5200.0000N %s %d%s", i / 3600,
                      i / 60 % 60, i % 60, t->c_str(),
                      static_cast<int>(ZaokraglijDoParzystej(i % 70 * 3.6)), i == 0 ? " Wł." : "");
        EXPECT_EQ(Opis(r[static_cast<std::size_t>(i)]), b);
    }
}

// A number of degrees no coordinate has is no position, however long (the fuzzer's find).
TEST_F(ImportTras, NmeaZOgromnaSzerokosciaToBrakPolozenia) {
    // The second sentence is an ordinary fix. It shows that the import goes on after the refused
    // one, so the result is a skipped position and not an error for the whole file.
    const std::string log =
        Zdanie(
            "GPRMC,105325,A,52888888888888888888888888888888885,N,02100.1234,E,1.0,,170821,,,A") +
        Zdanie("GPRMC,105326,A,5213.4567,N,02100.1234,E,1.0,,170821,,,A");
    const auto w = Importuj("a.nmea", log, 1);
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    EXPECT_EQ(w.Zapisane, 1);
    EXPECT_EQ(w.Pominiete.Polozenie, 1);
}

TEST_F(ImportTras, NmeaRmcZGgaDlaEpokiBezRmc) {
    // A fix may come as GGA, as RMC or as both, and one time must give one record whichever comes
    // first. GGA has no date, so it borrows that of the last RMC: 23:59:59 falls on 17 August, and
    // 00:00:01 after midnight on the 18th. The offset of 1 hour then moves all of them to the
    // 18th.
    const std::string log =
        Zdanie("GPGGA,235958.00,5213.4567,N,02100.1234,E,1,08,0.9,100.0,M,,M,,") + // its RMC next
        Zdanie("GPRMC,235958.00,A,5213.4567,N,02100.1234,E,10.0,0.0,170821,,,A") +
        Zdanie("GPGGA,235959.00,5213.4600,N,02100.1300,E,1,08,0.9,100.0,M,,M,,") + // no RMC
        Zdanie("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00") +
        Zdanie("GPRMC,000000.00,V,,,,,,,180821,,,N") +  // no fix
        Zdanie("GPGGA,000000.50,,,,,0,00,99.9,,,,,,") + // no fix
        "\r\n" +
        Zdanie("GNGGA,000001.00,5213.4700,N,02100.1400,E,1,08,0.9,100.0,M,,M,,") + // past midnight
        Zdanie("GNRMC,000002.00,A,3352.1234,S,00712.5000,W,0.0,,180821,,,A") +
        "$GNGGA,000002.00,3352.1234,S,00712.5000,W,1,08,0.9,100.0,M,,M,,\n"; // its RMC came first
    const auto w = Importuj("a.nmea", log, 1);
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    EXPECT_EQ(w.Format, FormatImportu::Nmea);
    EXPECT_EQ(
        Zapisane(),
        (std::vector<std::string>{
            "18/08/21 00:59:58 5213.4567N 2100.1234E 19 Wł.", // 10 knots
            "18/08/21 00:59:59 5213.4600N 2100.1300E " +
                Predkosc(52 + 13.4567 / 60, 21 + 0.1234 / 60, 52 + 13.46 / 60, 21 + 0.13 / 60, 1),
            "18/08/21 01:00:01 5213.4700N 2100.1400E " +
                Predkosc(52 + 13.46 / 60, 21 + 0.13 / 60, 52 + 13.47 / 60, 21 + 0.14 / 60, 2),
            "18/08/21 01:00:02 3352.1234S 0712.5000W 0",
        }));
}

// A receiver that gives GGA before its first RMC: the fixes that run on up to it take its date
// (the day before, across midnight); one before a gap in the times has none.
TEST_F(ImportTras, NmeaGgaPrzedPierwszymRmcDatowaneWstecz) {
    // The fixes must be held until the RMC arrives and then dated backwards from 18 August:
    // 00:00:00 keeps that date, 23:59:59 and 23:59:58 take the 17th. At 23:40:00 the times no
    // longer run on, so that fix is counted as having no time.
    const std::string log =
        Zdanie("GPGGA,234000.00,5213.0000,N,02100.0000,E,1,08,0.9,100.0,M,,M,,") + // a gap after
        Zdanie("GPGGA,235958.00,5213.4500,N,02100.1200,E,1,08,0.9,100.0,M,,M,,") +
        Zdanie("GPGGA,235959.00,5213.4550,N,02100.1200,E,1,08,0.9,100.0,M,,M,,") +
        Zdanie("GPGGA,000000.00,5213.4600,N,02100.1200,E,1,08,0.9,100.0,M,,M,,") + // its RMC next
        Zdanie("GPRMC,000000.00,A,5213.4600,N,02100.1200,E,10.0,0.0,180821,,,A");
    const auto w = Importuj("a.nmea", log);
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    EXPECT_EQ(w.Pominiete.BezCzasu, 1);
    std::vector<std::string> czasy;
    for (const TPozycja& p : CzytajRekordy(cel))
        czasy.push_back(p.Data.Tekst() + " " + p.Godzina.Tekst());
    EXPECT_EQ(czasy, (std::vector<std::string>{"17/08/21 23:59:58", "17/08/21 23:59:59",
                                               "18/08/21 00:00:00"}));
}

// Fractions of a second round to the nearest, across midnight too: cut, they came up to a
// second early.
TEST_F(ImportTras, NmeaUlamkiSekundyDoNajblizszej) {
    // .49 stays at 10:00:00 and 1.50 goes up to 10:00:02. 23:59:59.70 rounds to midnight, so the
    // date has to move on too, from the 17th to the 18th.
    const auto w = Importuj(
        "a.nmea", Zdanie("GPRMC,100000.49,A,5213.4600,N,02100.1200,E,0.0,,170821,,,A") +
                      Zdanie("GPRMC,100001.50,A,5213.4600,N,02100.1200,E,0.0,,170821,,,A") +
                      Zdanie("GPRMC,235959.70,A,5213.4600,N,02100.1200,E,0.0,,170821,,,A"));
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    std::vector<std::string> czasy;
    for (const TPozycja& p : CzytajRekordy(cel))
        czasy.push_back(p.Data.Tekst() + " " + p.Godzina.Tekst());
    EXPECT_EQ(czasy, (std::vector<std::string>{"17/08/21 10:00:00", "17/08/21 10:00:02",
                                               "18/08/21 00:00:00"}));
}

TEST_F(ImportTras, Windows1250ITakzeBezDeklaracjiKodowania) {
    // The bytes of the name are not valid UTF-8, so the file cannot be read as if it had no
    // declaration. Just the success and the count are checked, not the decoded name.
    const std::string punkt = "<trk><name>\xA5\xB9\xB3</name><trkseg><trkpt lat=\"52\" lon=\"21\">"
                              "<time>2021-08-17T10:00:00Z</time></trkpt></trkseg></trk>";
    for (const char* kodowanie : {"windows-1250", "ISO-8859-2"}) {
        const auto w =
            Importuj("a.gpx", std::string("<?xml version=\"1.0\" encoding=\"") + kodowanie +
                                  "\"?>\n<gpx version=\"1.1\">" + punkt + "</gpx>");
        EXPECT_EQ(w.Blad, BladImportu::Brak) << kodowanie << " " << w.Opis;
        EXPECT_EQ(w.Zapisane, 1);
    }
    // No XML declaration here: the file starts with a UTF-8 byte order mark, which has to be
    // passed over before the root element is recognised.
    const auto w = Importuj("a.gpx", "\xEF\xBB\xBF<gpx><trk><name>\xC4\x85</name><trkseg><trkpt "
                                     "lat=\"52\" lon=\"21\"><time>2021-08-17T10:00:00Z</time>"
                                     "</trkpt></trkseg></trk></gpx>");
    EXPECT_EQ(w.Blad, BladImportu::Brak) << w.Opis;
}

// Linia is 0 where no line applies, and Opis is empty unless the XML syntax is at fault. Nazwa
// sets the extension, which in several rows does not match the content.
struct ZlyPlik {
    const char* Legenda;
    const char* Nazwa;
    std::string Tresc;
    BladImportu Blad;
    std::int64_t Linia;
    const char* Opis;
};

void PrintTo(const ZlyPlik& z, std::ostream* o) {
    *o << z.Legenda;
}

const ZlyPlik ZlePliki[] = {
    {"tekst AutoRoute", "a.gpx", "Name,Name 2,Latitude,Longitude,Information\r\n",
     BladImportu::NieRozpoznany, 0, ""},
    {"pusty", "a.gpx", "", BladImportu::NieRozpoznany, 0, ""},
    {"same odstepy", "a.kml", " \r\n\t\n", BladImportu::NieRozpoznany, 0, ""},
    {"plik trasy", "a.nmea",
     std::string("\x02"
                 "13/05/02",
                 9),
     BladImportu::NieRozpoznany, 0, ""},
    {"inny XML", "a.gpx", "<?xml version=\"1.0\"?>\n<html><body/></html>\n", BladImportu::InnyXml,
     0, ""},
    {"GPX urwany w punkcie", "a.gpx",
     "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n<trk><trkseg>\n<trkpt lat=\"52.1\" "
     "lon=\"21.0\"></trkpt>\n<trkpt la",
     BladImportu::SkladniaXml, 5, "dokument jest niekompletny (urwany)"},
    {"GPX urwany miedzy punktami", "a.gpx",
     "<gpx>\n<trk><trkseg>\n<trkpt lat=\"52.1\" lon=\"21.0\"><time>2021-08-17T10:00:00Z</time>"
     "</trkpt>\n",
     BladImportu::SkladniaXml, 4, "dokument jest niekompletny (urwany)"},
    {"zly znacznik zamykajacy", "a.gpx", "<gpx>\n<trk>\n<trkseg></trk>\n</gpx>\n",
     BladImportu::SkladniaXml, 3, "znacznik zamykający nie pasuje do otwartego elementu"},
    {"znak sterujacy", "a.kml", "<kml>\n<Document>\x01</Document></kml>", BladImportu::SkladniaXml,
     2, "niedozwolony znak"},
    {"nieznane kodowanie", "a.gpx", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<gpx/>",
     BladImportu::SkladniaXml, 1, "nieobsługiwane kodowanie znaków"},
    {"GPX bez punktu trasy", "a.gpx",
     Gpx("<metadata><name>x</name></metadata>\n<wpt lat=\"1\" lon=\"2\"><name>bez czasu</name>"
         "</wpt>\n<trk><trkseg></trkseg></trk>\n"),
     BladImportu::BrakPunktow, 0, ""},
    {"GPX bez czasu", "a.gpx",
     Gpx("<rte><rtept lat=\"1\" lon=\"2\"/><rtept lat=\"1\" lon=\"3\"/></rte>\n"),
     BladImportu::BrakZapisanych, 0, ""},
    {"KML z samymi punktami", "a.kml",
     Kml("<Placemark><Point><coordinates>21,52</coordinates></Point></Placemark>\n"),
     BladImportu::BrakPunktow, 0, ""},
    {"KML z linia bez czasu", "a.kml",
     Kml("<Placemark><LineString><coordinates>21,52 21.1,52.1,100\n21.2,52.2</coordinates>"
         "</LineString></Placemark>\n"),
     BladImportu::BrakZapisanych, 0, ""},
    {"NMEA bez czytelnego zdania", "a.nmea",
     "hello\r\n$GPRMC,100002.00,A,5213.4567,N,02100.1234,E,10.0,0.0,170821,,,A*00\r\n",
     BladImportu::ZdanieNmea, 1, ""},
    {"NMEA z sama bledna suma", "a.nmea",
     "$GPRMC,100002.00,A,5213.4567,N,02100.1234,E,10.0,0.0,170821,,,A*00\r\n\x01\r\n",
     BladImportu::SumaKontrolna, 1, ""},
    {"NMEA same satelity", "a.nmea", Zdanie("GPGSV,1,1,01,03,03,111,00"), BladImportu::BrakPunktow,
     0, ""},
    {"NMEA bez fixu", "a.nmea", Zdanie("GPRMC,000000.00,V,,,,,,,180821,,,N"),
     BladImportu::BrakPunktow, 0, ""},
};

class ZlePlikiImportu : public ImportTras, public ::testing::WithParamInterface<ZlyPlik> {};

TEST_P(ZlePlikiImportu, DajaBladZWierszem) {
    const ZlyPlik& z = GetParam();
    const auto w = Importuj(z.Nazwa, z.Tresc);
    EXPECT_EQ(w.Blad, z.Blad);
    EXPECT_EQ(w.Linia, z.Linia);
    EXPECT_EQ(w.Opis, z.Opis);
    // Faults in the content come back in the result alone. The progress object is kept for file
    // access errors, so it has to stay untouched here.
    EXPECT_EQ(postep.OstatniBlad, IO_OK); // no file error among them
}

INSTANTIATE_TEST_SUITE_P(, ZlePlikiImportu, ::testing::ValuesIn(ZlePliki), [](const auto& i) {
    std::string n = i.param.Legenda;
    // GoogleTest names allow no spaces, so they become underscores. A legend therefore needs to be
    // unique and made of plain letters, digits and spaces.
    for (char& c : n)
        c = c == ' ' ? '_' : c;
    return n;
});

TEST_F(ImportTras, EncjeRozwijaneBezKoncaIZewnetrzneSaOdrzucane) {
    // An external entity is refused on its declaration, whether or not the text uses it, and so is
    // a parameter entity. Expansion without end has its own error code, separate from that of an
    // external entity.
    const struct {
        const char* Legenda;
        std::string Tresc;
        BladImportu Blad;
    } tablica[] = {
        {"billion laughs", MiliardSmiechow(), BladImportu::RozwinieciaEncji},
        {"XXE uzyta", Encje("<!ENTITY x SYSTEM \"file:///etc/passwd\">\n", "&x;"),
         BladImportu::EncjaZewnetrzna},
        {"XXE nieuzyta", Encje("<!ENTITY x SYSTEM \"file:///etc/passwd\">\n", "x"),
         BladImportu::EncjaZewnetrzna},
        {"XXE parametrowa", Encje("<!ENTITY % x SYSTEM \"http://127.0.0.1:9/x.dtd\">\n%x;\n", "x"),
         BladImportu::EncjaZewnetrzna},
        // A few entities of the document itself are no attack: the point is read.
        {"encja wewnetrzna", Encje("<!ENTITY n \"Wycieczka\">\n", "&n; &amp; &#261;"),
         BladImportu::Brak},
    };
    for (const auto& c : tablica) {
        const auto w = Importuj("a.gpx", c.Tresc);
        EXPECT_EQ(w.Blad, c.Blad) << c.Legenda << ": " << w.Opis;
        // The entity errors carry no description, unlike XML syntax errors; printing w.Opis above
        // helps when a case ends in one of those instead.
        EXPECT_EQ(w.Opis, "") << c.Legenda;
        EXPECT_EQ(w.Zapisane, c.Blad == BladImportu::Brak ? 1 : 0) << c.Legenda;
    }
}

// Records what the import reports, and stops it after `stopPo` steps when asked to.
class ZapisPostepu : public IPostep {
public:
    void Start(const char*) override { ++Starty; }
    void Krok(std::int64_t i, std::int64_t n) override { Kroki.push_back({i, n}); }
    void Koniec() override { ++Konce; }
    void Blad(KodIO) override {}
    // Turns true once the given number of steps is recorded and stays true. With stopPo at 0 it
    // does not stop the import.
    bool Przerwany() const override { return stopPo > 0 && Kroki.size() >= stopPo; }

    // Set before the import starts. Kroki gathers pairs of bytes done and bytes in total, and is
    // not cleared, so each run needs its own object.
    std::size_t stopPo = 0;
    int Starty = 0, Konce = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> Kroki;
};

class PostepImportu : public ImportTras, public ::testing::WithParamInterface<FormatImportu> {};

TEST_P(PostepImportu, KrokiPoBajtachAStopKonczyPoKolejnejPorcji) {
    const std::string plik = katalog.Plik("slad");
    ZapiszBajty(plik, DlugiSlad(GetParam(), 5000));
    const auto rozmiar = static_cast<std::int64_t>(std::filesystem::file_size(plik));
    // The size of one piece read. The number of steps is checked against the file size divided by
    // this and rounded up: 300000 bytes need at least 5.
    const std::int64_t porcja = 64 * 1024;
    // The file has to be several pieces long, or the stop after two steps below would have nothing
    // left to cut off.
    ASSERT_GT(rozmiar, 4 * porcja);

    ZapisPostepu calosc;
    auto w = ImportujTrase(plik, cel, 0, "x", calosc);
    ASSERT_EQ(w.Blad, BladImportu::Brak) << w.Opis;
    EXPECT_EQ(w.Zapisane, 5000);
    EXPECT_EQ(calosc.Starty, 1);
    EXPECT_EQ(calosc.Konce, 1);
    // A step for each piece read, the bytes so far of the file's size; the last one whole.
    ASSERT_GE(calosc.Kroki.size(), static_cast<std::size_t>((rozmiar + porcja - 1) / porcja));
    // The total must stay the file size in each step, and no step may advance by more than one
    // piece. The checks after the loop fix the ends: the first step is one full piece, the last
    // the whole file.
    for (std::size_t i = 0; i < calosc.Kroki.size(); ++i) {
        EXPECT_EQ(calosc.Kroki[i].second, rozmiar) << i;
        if (i > 0) {
            EXPECT_LE(calosc.Kroki[i].first - calosc.Kroki[i - 1].first, porcja) << i;
        }
    }
    EXPECT_EQ(calosc.Kroki[0].first, porcja);
    EXPECT_EQ(calosc.Kroki.back().first, rozmiar);

    ZapisPostepu przerwany;
    // The stop is noticed between pieces, so exactly two steps are recorded. Koniec still has to
    // be called once, or whoever shows the progress would be left with it open.
    przerwany.stopPo = 2;
    w = ImportujTrase(plik, cel, 0, "x", przerwany);
    EXPECT_EQ(w.Blad, BladImportu::Przerwany);
    EXPECT_EQ(przerwany.Kroki.size(), 2u); // nothing read after the stop
    EXPECT_EQ(przerwany.Konce, 1);
    EXPECT_LT(w.Zapisane, 5000);
}

// The test names come from NazwaFormatu, so its texts have to be distinct and valid as GoogleTest
// names.
INSTANTIATE_TEST_SUITE_P(, PostepImportu,
                         ::testing::Values(FormatImportu::Gpx, FormatImportu::Kml,
                                           FormatImportu::Nmea),
                         [](const auto& i) { return NazwaFormatu(i.param); });

// An RMC at 40 km/h northwards, sekunda seconds after 10:00:00 UTC.
std::string Rmc(int sekunda) {
    char b[96];
    // Each second adds 0.006 minute of latitude, about 11.1 m, which is 40 km/h and agrees with
    // the 21.6 knots in the sentence. The minutes are padded to two digits before the point:
    // second 49 gives 5200.2940. The seconds have to stay below 3600, since the hour is fixed at
    // 10.
    std::snprintf(b, sizeof b, "GPRMC,10%02d%02d.00,A,52%07.4f,N,02100.0000,E,21.6,0.0,170821,,,A",
                  sekunda / 60, sekunda % 60, sekunda * 0.006);
    return Zdanie(b);
}

// Joins n sentences for consecutive seconds, the last at od + n - 1, so a log can be built around
// one damaged line without a gap in the other times.
std::string Rmc(int od, int n) {
    std::string t;
    for (int i = 0; i < n; ++i)
        t += Rmc(od + i);
    return t;
}

// Removes the last two characters, the line end, so that a test can damage the checksum or glue
// two sentences together. The sentence must be at least two characters long.
std::string BezKoncaWiersza(std::string zdanie) {
    return zdanie.substr(0, zdanie.size() - 2);
}

// ZlaSuma counts sentences whose checksum does not match, Obce the lines that are not recognised
// as sentences at all.
struct LogZBledami {
    const char* Nazwa;
    std::string Tresc;
    std::int64_t Zapisane, ZlaSuma, Obce;
};

void PrintTo(const LogZBledami& l, std::ostream* o) {
    *o << l.Nazwa;
}

class WierszeNmea : public ImportTras, public ::testing::WithParamInterface<LogZBledami> {};

// What cannot be read is left out and counted; the sentences around it are kept.
TEST_P(WierszeNmea, NieczytelnePominieteResztaZapisana) {
    const LogZBledami& l = GetParam();
    const auto w = Importuj("a.nmea", l.Tresc);
    EXPECT_EQ(w.Blad, BladImportu::Brak);
    EXPECT_EQ(w.Format, FormatImportu::Nmea);
    EXPECT_EQ(w.Zapisane, l.Zapisane);
    EXPECT_EQ(w.Wiersze.SumaKontrolna, l.ZlaSuma);
    EXPECT_EQ(w.Wiersze.Obce, l.Obce);
    // Unreadable lines have counters of their own and must not show up among the skipped points as
    // well.
    EXPECT_EQ(w.Pominiete.Suma(), 0);
}

// An extra 0 after the checksum, or the loss of its last digit at the end of the file, counts as a
// bad sum. The sentence cut at 30 characters and filled with zero bytes is one foreign line, while
// the zero bytes before the next sentence do not spoil it. Two sentences on one line both count: 3
// + 2 + 3 = 8, with nothing reported.
INSTANTIATE_TEST_SUITE_P(
    , WierszeNmea,
    ::testing::Values(
        LogZBledami{"BlednaSumaWJednymZeStu",
                    Rmc(0, 49) + BezKoncaWiersza(Rmc(49)) + "0\r\n" + Rmc(50, 50), 99, 1, 0},
        LogZBledami{"OstatniWierszUrwanyWSumie",
                    Rmc(0, 10) + BezKoncaWiersza(Rmc(10)).substr(0, Rmc(10).size() - 3), 10, 1, 0},
        LogZBledami{"ZeraPoUtracieZasilania",
                    Rmc(0, 5) + BezKoncaWiersza(Rmc(5)).substr(0, 30) + std::string(40, '\0') +
                        "\r\n" + std::string(8, '\0') + Rmc(6, 5),
                    10, 0, 1},
        LogZBledami{"BanerIJsonDemonaGps",
                    "GPSD 3.22 ready\r\n{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n" +
                        Rmc(0, 10),
                    10, 0, 2},
        LogZBledami{"DwaZdaniaWJednymWierszu",
                    Rmc(0, 3) + BezKoncaWiersza(Rmc(3)) + Rmc(4) + Rmc(5, 3), 8, 0, 0}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

TEST_F(ImportTras, BrakPlikuIBrakFolderuCeluToBledyDostepu) {
    auto w = ImportujTrase(katalog.Plik("brak.gpx"), cel, 0, nullptr, postep);
    EXPECT_EQ(w.Blad, BladImportu::Dostep);
    EXPECT_EQ(postep.OstatniBlad, ENOENT);
    // The progress object keeps the last error, so it is reset before each attempt; otherwise the
    // next check could pass on the old code.
    postep.OstatniBlad = IO_OK;
    w = ImportujTrase(katalog.Sciezka(), cel, 0, nullptr, postep); // a folder
    EXPECT_EQ(w.Blad, BladImportu::Dostep);
    EXPECT_EQ(postep.OstatniBlad, EISDIR);
    postep.OstatniBlad = IO_OK;
    const std::string plik = katalog.Plik("a.gpx");
    // The source can be read but holds no points. The expected result is still the access error,
    // so a target that cannot be created comes before the lack of points.
    ZapiszBajty(plik, Gpx(""));
    w = ImportujTrase(plik, katalog.Plik("brak/import.tmp"), 0, nullptr, postep);
    EXPECT_EQ(w.Blad, BladImportu::Dostep);
    EXPECT_EQ(postep.OstatniBlad, ENOENT);
}

// Fractions round to the nearest second with a half going up: 24.5 gives 25, and 53:59.7 gives
// 54:00, which is t + 35. A lower case z, white space around the text and a missing zone are
// accepted. The +15:00 row would come to t by arithmetic, but the offset is out of range; an
// offset without a colon, a dot without digits, hour 24 and 29 February 2021 are refused too.
TEST(CzasXsdNaUtc, StrefyUlamkiIBledy) {
    const std::int64_t t = 1629194005; // 2021-08-17T09:53:25Z
    const struct {
        const char* Tekst;
        std::optional<std::int64_t> Utc;
    } tablica[] = {
        {"2021-08-17T09:53:25Z", t},
        {" 2021-08-17T09:53:25z\n", t},
        {"2021-08-17T09:53:25", t},
        {"2021-08-17T09:53:25.499Z", t},
        {"2021-08-17T09:53:24.5Z", t},
        {"2021-08-17T09:53:24.999Z", t},
        {"2021-08-17T09:53:59.7+00:00", t + 35},
        {"2021-08-17T10:53:25+01:00", t},
        {"2021-08-17T04:23:25-05:30", t},
        {"2021-08-18T00:53:25+15:00", std::nullopt},
        {"2021-02-29T00:00:00Z", std::nullopt},
        {"2020-02-29T00:00:00Z", 1582934400},
        {"2021-08-17T24:00:00Z", std::nullopt},
        {"2021-08-17T09:53:25.Z", std::nullopt},
        {"2021-08-17T09:53:25+0100", std::nullopt},
        {"2021-08-17 09:53:25Z", std::nullopt},
        {"17.08.2021", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : tablica)
        EXPECT_EQ(CzasXsdNaUtc(c.Tekst), c.Utc) << c.Tekst;
}

// The values are consecutive numbers, so one counter for each end is enough to show a lost,
// repeated or reordered value.
TEST(KolejkaPlikowa, KolejnoscPrzezPamiecIPlik) {
    KolejkaPlikowa<std::int64_t> k;
    std::int64_t nastepny = 0, zdjety = 0;
    // Long runs in and shorter runs out, so that values pass through the file many times.
    for (int runda = 0; runda < 5; ++runda) {
        for (int i = 0; i < 9000; ++i)
            ASSERT_TRUE(k.Dodaj(nastepny++));
        for (int i = 0; i < 7000; ++i) {
            // Starts at -1, which is not among the values put in, so a call that returns true
            // without setting v is caught by the comparison.
            std::int64_t v = -1;
            ASSERT_TRUE(k.Zdejmij(v));
            ASSERT_EQ(v, zdjety++);
        }
    }
    // Each round leaves 9000 - 7000 = 2000 values behind, so five rounds leave 10000.
    EXPECT_EQ(k.Rozmiar(), 10000u);
    // The loop ends when Zdejmij returns false on the empty queue. The equality after it then
    // shows that all 45000 values came out.
    for (std::int64_t v = -1; k.Zdejmij(v);)
        ASSERT_EQ(v, zdjety++);
    EXPECT_EQ(zdjety, nastepny);
    EXPECT_TRUE(k.Pusta());
}

} // namespace
} // namespace trasograf::testy
