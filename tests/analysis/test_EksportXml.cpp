// GPX and KML export: golden documents, the record checks, escaping, file errors, and the
// documents read back by xmllint, a reader of its own.
// TRASOGRAF_NOWE_WZORCE=1 writes the golden documents anew: review them.

#include "TrasyMapy.h"
#include "analysis/formaty/TekstXml.h"
#include "app/KatalogTestowy.h"
#include "route/StrefaWarszawy.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace trasograf::testy {
namespace {

// One postep serves all exports of a test, so read OstatniBlad right after the call it is checked
// for.
class EksportXml : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    std::string widok = katalog.Plik("widok.trs");
    BezPostepu postep;
};

// Plik names both the golden document in tests/data and the output. The function type is taken
// from ZapiszGpx, so every writer listed must share its signature.
struct Wzorzec {
    const char* Plik;
    decltype(&ZapiszGpx) Zapisz;
};

void PrintTo(const Wzorzec& w, std::ostream* o) {
    *o << w.Plik;
}

// Takes the parameter through WithParamInterface, so that plain TEST_F tests can use the
// EksportXml fixture without one.
class WzorceEksportu : public EksportXml, public ::testing::WithParamInterface<Wzorzec> {};

// MalaTrasa has six records, one of them dated 31 February: five points and one left out. The
// options are fixed values, so the bytes can be the same on every run.
TEST_P(WzorceEksportu, MalaTrasaDajeWzorzecBajtPoBajcie) {
    ZapiszRekordy(widok, MalaTrasa());
    const std::string cel = katalog.Plik(GetParam().Plik);
    const auto w = GetParam().Zapisz(widok, cel, OpcjeMalejTrasy(), nullptr, postep);
    EXPECT_TRUE(w.Pelny);
    EXPECT_EQ(w.Punkty, 5);
    EXPECT_EQ(w.Pominiete, 1); // 31/02/21
    const auto wzorzec = DaneTestow() / GetParam().Plik;
    // Any value of the variable counts, even 0 or an empty one. The golden document is replaced
    // before it is read below, so in such a run the comparison is made with the new bytes.
    if (std::getenv("TRASOGRAF_NOWE_WZORCE"))
        ZapiszBajty(wzorzec.string(), CzytajBajty(cel));
    EXPECT_EQ(CzytajBajty(cel), CzytajBajty(wzorzec.string()));
}

// The name is chosen by position: index 0 is Gpx and any other is Kml, so a third entry would need
// a name of its own.
INSTANTIATE_TEST_SUITE_P(, WzorceEksportu,
                         ::testing::Values(Wzorzec{"eksport_mala.gpx", &ZapiszGpx},
                                           Wzorzec{"eksport_mala.kml", &ZapiszKml}),
                         [](const auto& i) { return i.index == 0 ? "Gpx" : "Kml"; });

// Degrees come out as whole millionths, rounded and signed: 5213.4567N is 52 + 13.4567 / 60 =
// 52.2242783, so 52224278, and 0000.0001N is 0.00000167, so 2. Years 90 and 89 become 1990 and
// 2089. An unreadable speed gives -1 and keeps the point, while a bad date, time or position
// refuses the whole record; exactly 90 degrees north passes and 9000.0001N does not.
TEST(PunktRekordu, TylkoDataZKalendarzaGodzinaIPolozenieNaKuli) {
    const struct {
        TPozycja Rekord;
        bool Dobry;
        const char* Data; // of a good one
        std::int32_t Szerokosc, Dlugosc;
        int Predkosc;
    } tablica[] = {
        {Poz("13/05/02", "08:15:30", "57", false, "5213.4567N", "1902.0000E"), true, "2002-05-13",
         52224278, 19033333, 57},
        {Poz("13/05/02", "08:15:30", "7", false, "5213.4567S", "1902.0000W"), true, "2002-05-13",
         -52224278, -19033333, 7},
        {Poz("29/02/00", "23:59:59", "0", false, "9000.0000N", "9959.9999E"), true, "2000-02-29",
         90000000, 99999998, 0},
        {Poz("31/12/90", "00:00:00", "x", false, "0000.0001N", "0000.0000E"), true, "1990-12-31", 2,
         0, -1},
        {Poz("01/01/89", "00:00:00", "200", false, "0000.0000N", "0000.0000E"), true, "2089-01-01",
         0, 0, 200},
        {Poz("31/02/03", "10:00:00"), false, "", 0, 0, 0},
        {Poz("29/02/01", "10:00:00"), false, "", 0, 0, 0},
        {Poz("00/01/02", "10:00:00"), false, "", 0, 0, 0},
        {Poz("13-05-02", "10:00:00"), false, "", 0, 0, 0},
        {Poz("13/05/02", "24:00:00"), false, "", 0, 0, 0},
        {Poz("13/05/02", "10:60:00"), false, "", 0, 0, 0},
        {Poz("13/05/02", "1:00:00"), false, "", 0, 0, 0},
        {Poz("13/05/02", "10:00:00", "5", false, "5260.0000N"), false, "", 0, 0, 0},
        {Poz("13/05/02", "10:00:00", "5", false, "9000.0001N"), false, "", 0, 0, 0},
        {Poz("13/05/02", "10:00:00", "5", false, "52.1N"), false, "", 0, 0, 0},
        {Poz("13/05/02", "10:00:00", "5", false, "5213.4567N", "19O2.0000E"), false, "", 0, 0, 0},
    };
    for (const auto& c : tablica) {
        PunktMapy m;
        const bool dobry = PunktRekordu(c.Rekord, m);
        EXPECT_EQ(dobry, c.Dobry) << Opis(c.Rekord);
        if (!dobry || !c.Dobry)
            continue;
        // The arrays are read by their size, not up to a terminating zero: 10 characters of date
        // and, below, 8 of time.
        EXPECT_EQ(std::string(m.Data, sizeof m.Data), c.Data);
        EXPECT_EQ(std::string(m.Czas, sizeof m.Czas), c.Rekord.Godzina.Tekst());
        EXPECT_EQ(m.Szerokosc, c.Szerokosc) << Opis(c.Rekord);
        EXPECT_EQ(m.Dlugosc, c.Dlugosc) << Opis(c.Rekord);
        EXPECT_EQ(m.Predkosc, c.Predkosc);
    }
}

// The offset is only appended: 10:53:25 stays as recorded whatever the zone, and zero is written
// +00:00, not Z.
TEST(CzasXsd, StrefaZUstawienZKazdejStronyUTC) {
    PunktMapy m;
    ASSERT_TRUE(PunktRekordu(Poz("17/08/21", "10:53:25"), m));
    EXPECT_EQ(CzasXsd(m, 1), "2021-08-17T10:53:25+01:00");
    EXPECT_EQ(CzasXsd(m, 0), "2021-08-17T10:53:25+00:00");
    EXPECT_EQ(CzasXsd(m, -6), "2021-08-17T10:53:25-06:00");
    EXPECT_EQ(CzasXsd(m, 7), "2021-08-17T10:53:25+07:00");
}

// Bytes that form no valid UTF-8, and the control character 0x01, which XML 1.0 does not allow,
// become U+FFFD (EF BF BD), one for each bad byte: the three bytes of the surrogate give three,
// while after the lone C3 the bracket is kept.
TEST(TekstXml, ZnakiZnacznikowIBajtySpozaUtf8) {
    const struct {
        const char* Tekst;
        const char* Xml;
    } tablica[] = {
        {"wtorek", "wtorek"},
        {"środa żółć", "środa żółć"},
        {"A&B <x> \"y\" 'z'", "A&amp;B &lt;x&gt; &quot;y&quot; &apos;z&apos;"},
        {"tra\xB6sa", "tra\xEF\xBF\xBDsa"}, // a Latin-2 byte
        {"a\x01"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                    // a control character
        {"\xC3(", "\xEF\xBF\xBD("},                               // a sequence cut short
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"\xF0\x9F\x9A\x97", "\xF0\x9F\x9A\x97"},                 // beyond the basic plane
    };
    for (const auto& c : tablica)
        EXPECT_EQ(TekstXml(c.Tekst), c.Xml) << c.Tekst;
}

// The one record is a power-on with a date off the calendar. With no point there is neither a
// bounds element nor an empty segment, yet the document is complete and keeps its name.
TEST_F(EksportXml, WidokZWyszukaniaBezPunktowDajeDokumentBezSegmentow) {
    ZapiszRekordy(widok, {Poz("31/02/21", "10:00:00", "5", true)});
    const std::string gpx = katalog.Plik("x.gpx");
    const auto w = ZapiszGpx(widok, gpx, OpcjeMalejTrasy(), nullptr, postep);
    EXPECT_TRUE(w.Pelny);
    EXPECT_EQ(w.Punkty, 0);
    EXPECT_EQ(w.Pominiete, 1);
    const std::string t = CzytajBajty(gpx);
    EXPECT_EQ(t.find("<bounds"), std::string::npos);
    EXPECT_EQ(t.find("<trkseg>"), std::string::npos);
    EXPECT_NE(t.find(" <trk>\n  <name>środa</name>\n </trk>\n</gpx>\n"), std::string::npos);
}

TEST_F(EksportXml, SegmentZaczynaPominietyRekordWlaczenia) {
    // The power-on record is not on the calendar: its recording still starts a new segment.
    ZapiszRekordy(widok, {Poz("01/05/21", "10:00:00", "5", true), Poz("01/05/21", "10:00:10"),
                          Poz("31/02/21", "10:00:20", "5", true), Poz("01/05/21", "10:00:30")});
    const std::string gpx = katalog.Plik("x.gpx"), kml = katalog.Plik("x.kml");
    ASSERT_TRUE(ZapiszGpx(widok, gpx, OpcjeMalejTrasy(), nullptr, postep).Pelny);
    ASSERT_TRUE(ZapiszKml(widok, kml, OpcjeMalejTrasy(), nullptr, postep).Pelny);
    const auto ile = [](const std::string& t, const std::string& s) {
        std::size_t n = 0;
        for (auto p = t.find(s); p != std::string::npos; p = t.find(s, p + 1))
            ++n;
        return n;
    };
    // Points 10:00:00 and 10:00:10 form the first segment and 10:00:30 alone the second; were the
    // flag lost with its record, there would be one.
    EXPECT_EQ(ile(CzytajBajty(gpx), "<trkseg>"), 2u);
    EXPECT_EQ(ile(CzytajBajty(kml), "<gx:Track>"), 2u);
    // The track is each recording's one geometry: no line repeats its points.
    EXPECT_EQ(ile(CzytajBajty(kml), "<LineString>"), 0u);
    EXPECT_EQ(ile(CzytajBajty(kml), "<Point>"), 4u);
}

TEST_F(EksportXml, BledyPlikowToBledyDostepu) {
    ZapiszRekordy(widok, std::vector<TPozycja>(3000, Poz("13/05/02", "08:15:30")));
    for (const auto zapisz : {&ZapiszGpx, &ZapiszKml}) {
        const std::string przed = CzytajBajty(widok);
        auto w = zapisz(widok, widok, OpcjeMalejTrasy(), nullptr, postep);
        EXPECT_FALSE(w.Utworzony);
        EXPECT_EQ(postep.OstatniBlad, EBUSY);
        EXPECT_EQ(CzytajBajty(widok), przed);

        // Unlike the text export, which leaves a header, a missing view must not create a target
        // here.
        w = zapisz(katalog.Plik("brak"), katalog.Plik("x.gpx"), OpcjeMalejTrasy(), nullptr, postep);
        EXPECT_FALSE(w.Utworzony);
        EXPECT_EQ(postep.OstatniBlad, ENOENT);

        w = zapisz(widok, katalog.Plik("brak/x.gpx"), OpcjeMalejTrasy(), nullptr, postep);
        EXPECT_FALSE(w.Utworzony);
        EXPECT_EQ(postep.OstatniBlad, ENOENT);

        if (std::filesystem::exists("/dev/full")) {
            // Clears the ENOENT left by the call above, so the code checked below can only come
            // from this export.
            postep.OstatniBlad = IO_OK;
            w = zapisz(widok, "/dev/full", OpcjeMalejTrasy(), nullptr, postep);
            EXPECT_TRUE(w.Utworzony);
            EXPECT_FALSE(w.Pelny);
            EXPECT_EQ(postep.OstatniBlad, IO_BladZapisu);
        }
    }
}

// xmllint is libxml2's own reader: the documents must be well-formed XML with their namespaces
// bound, and it must find every point where the document says it is.
TEST_F(EksportXml, XmllintCzytaDokumentyIZnajdujePunkty) {
    if (!JestXmllint())
        GTEST_SKIP() << "xmllint not installed (Debian package libxml2-utils): no independent "
                        "read-back of the GPX and KML documents";
    auto trasa = RoznaTrasa(300);
    trasa.push_back(Poz("31/02/21", "10:00:00")); // left out
    ZapiszRekordy(widok, trasa);
    OpcjeEksportuXml o = OpcjeMalejTrasy();
    o.Nazwa = "A&B <\"trasa\"> \xB6"; // markup characters and a byte that is no UTF-8
    const std::string gpx = katalog.Plik("x.gpx"), kml = katalog.Plik("x.kml");
    ASSERT_EQ(ZapiszGpx(widok, gpx, o, nullptr, postep).Punkty, 300);
    ASSERT_EQ(ZapiszKml(widok, kml, o, nullptr, postep).Punkty, 300);
    // xmllint exits with 0 only if the document parses. The path goes in single quotes, so it must
    // hold no apostrophe.
    for (const auto& plik : {gpx, kml})
        EXPECT_EQ(std::system(("xmllint --noout '" + plik + "'").c_str()), 0) << plik;

    // The expression stands in double quotes for the shell, so it may use only single quotes
    // itself. Error messages are thrown away: a query that fails comes back as empty text and
    // shows as a mismatch.
    const auto xpath = [](const std::string& plik, const std::string& wyrazenie) {
        return Wyjscie("xmllint --xpath \"" + wyrazenie + "\" '" + plik + "' 2>/dev/null");
    };
    // The elements lie in a default namespace, where a bare name in XPath 1.0 matches nothing;
    // hence local-name(), with the namespace checked on its own.
    const std::string gpxNs = "namespace-uri()='http://www.topografix.com/GPX/1/1'";
    EXPECT_EQ(xpath(gpx, "count(//*[local-name()='trkpt' and " + gpxNs + "])"), "300");
    // The flags fall on records 0, 97, 194 and 291, so there are four segments.
    EXPECT_EQ(xpath(gpx, "count(//*[local-name()='trkseg'])"), "4"); // power-on every 97
    // string() returns the text with entities resolved, so the name must come back as given,
    // except for the byte B6, replaced by U+FFFD.
    EXPECT_EQ(xpath(gpx, "string(//*[local-name()='trk']/*[local-name()='name'])"),
              "A&B <\"trasa\"> \xEF\xBF\xBD");
    // The first record: 31/12/99 23:00:00, 0000.0000S, 0000.0000W, 0 km/h.
    EXPECT_EQ(xpath(gpx, "string((//*[local-name()='trkpt'])[2]/@lat)"), "7.229865"); // 0713.7919N
    EXPECT_EQ(xpath(gpx, "string((//*[local-name()='trkpt'])[1]/*[local-name()='time'])"),
              "1999-12-31T23:00:00+01:00");
    // XPath counts from 1, so this is record 1: its speed is 1 * 37 % 201 = 37 km/h, and 37 / 3.6
    // = 10.28 m/s.
    EXPECT_EQ(xpath(gpx, "string((//*[local-name()='speed'])[2])"), "10.28"); // 37 km/h
    EXPECT_EQ(xpath(kml, "count(//*[local-name()='coord'])"), "300");
    // A gx:Track pairs its when and coord elements by position, so their counts have to agree.
    EXPECT_EQ(xpath(kml, "count(//*[local-name()='Track']/*[local-name()='when'])"), "300");
    EXPECT_EQ(xpath(kml, "count(//*[local-name()='value'])"), "300");
    EXPECT_EQ(xpath(kml, "count(//*[local-name()='Track'])"), "4");
    EXPECT_EQ(xpath(kml, "count(//*[local-name()='LineString'])"), "0");
    EXPECT_EQ(xpath(kml, "string(//*[local-name()='Document']/*[local-name()='name'])"),
              "A&B <\"trasa\"> \xEF\xBF\xBD");
}

// GPSBabel, another program's reader, finds each record once, at its own time: no second copy
// of a recording without times.
TEST_F(EksportXml, GpsbabelCzytaKazdyRekordRaz) {
    if (std::system("gpsbabel -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gpsbabel not installed (Debian package gpsbabel)";
    ZapiszRekordy(widok, RoznaTrasa(300));
    const std::string kml = katalog.Plik("x.kml"), gpx = katalog.Plik("z_kml.gpx");
    ASSERT_EQ(ZapiszKml(widok, kml, OpcjeMalejTrasy(), nullptr, postep).Punkty, 300);
    // Converts the KML to GPX so that its points can be counted in plain text: a recording read
    // twice would come out with its trkpt elements doubled.
    ASSERT_EQ(std::system(("gpsbabel -i kml -f '" + kml + "' -o gpx -F '" + gpx + "'").c_str()), 0);
    const std::string t = CzytajBajty(gpx);
    std::size_t punkty = 0;
    for (auto p = t.find("<trkpt"); p != std::string::npos; p = t.find("<trkpt", p + 1))
        ++punkty;
    EXPECT_EQ(punkty, 300u);
    // The first record, 31/12/99 23:00:00 at +1 hour, and the last, 7 s apart each.
    EXPECT_NE(t.find("<time>1999-12-31T22:00:00Z</time>"), std::string::npos);
    // The last is record 299: 299 * 7 = 2093 s, or 34 min 53 s after 22:00:00 UTC.
    EXPECT_NE(t.find("<time>1999-12-31T22:34:53Z</time>"), std::string::npos);
}

// The documents as the published schemas define them, with a fixed offset and with the
// system's zone (offsets that change within one document).
TEST_F(EksportXml, DokumentyZgodneZeSchematamiGpx11IKml22) {
    const auto schematy = FolderSchematow();
    if (schematy.empty())
        GTEST_SKIP() << "no ../shared/schemas beside the repository (nor TRASOGRAF_SCHEMATY): "
                        "the GPX 1.1 and KML 2.2 schemas are not here to validate against";
    if (!JestXmllint())
        GTEST_SKIP() << "xmllint not installed (Debian package libxml2-utils)";
    const StrefaWarszawy warszawa;
    ZapiszRekordy(widok, RoznaTrasa(300));
    for (const StrefaCzasu& strefa : {StrefaCzasu(-6), StrefaCzasu(warszawa)}) {
        OpcjeEksportuXml o = OpcjeMalejTrasy();
        o.Strefa = strefa;
        o.Nazwa = "A&B <\"trasa\">";
        const std::string gpx = katalog.Plik("x.gpx"), kml = katalog.Plik("x.kml");
        ASSERT_TRUE(ZapiszGpx(widok, gpx, o, nullptr, postep).Pelny);
        ASSERT_TRUE(ZapiszKml(widok, kml, o, nullptr, postep).Pelny);
        for (const auto& [plik, schemat] : {std::pair{gpx, "gpx11.xsd"}, {kml, "kml-all.xsd"}}) {
            // xmllint gives its verdict on stderr, so 2>&1 is needed to catch it; a failure then
            // shows the messages in full.
            const std::string polecenie = "xmllint --noout --schema '" +
                                          (schematy / schemat).string() + "' '" + plik + "' 2>&1";
            const std::string wynik = Wyjscie(polecenie);
            // The verdict reads "validates" or "fails to validate"; the final s tells them apart,
            // so the search cannot match a failure.
            EXPECT_NE(wynik.find(" validates"), std::string::npos) << schemat << ":\n" << wynik;
        }
    }
}

} // namespace
} // namespace trasograf::testy
