// The registry of file formats against what the user sees today: the dialogs' filters, the
// extensions, trasograf-cli's names, and which writer or reader each format has.

#include "analysis/formaty/Formaty.h"

#include <gtest/gtest.h>

#include <string>

namespace trasograf {
namespace {

// Pins the format registry to literal tables, so a changed filter, extension, name, UTC flag,
// writer or reader shows up as a failed comparison. The export rows are compared by position,
// which makes the registry's order part of the contract. Lookups by format, by file name and by
// content are then checked against the same registry entries and functions.
TEST(FormatyEksportu, RozszerzeniaFiltryINazwyJakDotad) {
    const struct {
        FormatEksportu Format;
        const char* Rozszerzenie;
        const char* Filtr;
        const char* Nazwa;
        bool CzasyUtc;
        ZapisEksportu Zapisz;
    } tabela[] = {
        {FormatEksportu::Tekst, ".txt", "AutoRoute Express (plik tekstowy)|*.txt",
         "AutoRoute Express, tekst rozdzielany przecinkami", false, &ZapiszTekst},
        {FormatEksportu::Gpx, ".gpx", "GPX 1.1 (*.gpx)|*.gpx", "GPX 1.1", true, &ZapiszGpx},
        {FormatEksportu::Kml, ".kml", "KML (*.kml)|*.kml", "KML", true, &ZapiszKml},
    };
    // ASSERT rather than EXPECT, because the loop indexes the registry by this table's size. A
    // format added to the registry alone also stops here.
    ASSERT_EQ(FormatyEksportu.size(), std::size(tabela));
    for (std::size_t i = 0; i < std::size(tabela); ++i) {
        const OpisEksportu& f = FormatyEksportu[i];
        const auto& c = tabela[i];
        EXPECT_EQ(f.Format, c.Format) << c.Rozszerzenie;
        EXPECT_STREQ(f.Rozszerzenie, c.Rozszerzenie);
        EXPECT_STREQ(f.Filtr, c.Filtr);
        EXPECT_STREQ(f.Nazwa, c.Nazwa);
        EXPECT_EQ(f.CzasyUtc, c.CzasyUtc) << c.Rozszerzenie;
        EXPECT_EQ(f.Zapisz, c.Zapisz) << c.Rozszerzenie;
        // Compares addresses, so the lookup has to return the registry's own entry and not an
        // equal copy.
        EXPECT_EQ(&Eksport(c.Format), &f) << c.Rozszerzenie;
    }
}

TEST(FormatyEksportu, RozszerzenieBezWzgleduNaWielkoscLiter) {
    // A null second field means no export format is expected. The last extension counts, so
    // "wtorek.gpx.bak" finds nothing, while a bare ".gpx" still matches.
    const std::pair<const char*, const char*> tabela[] = {
        {"/x/wtorek.gpx", ".gpx"},   {"/x/wtorek.GPX", ".gpx"}, {"wtorek.Kml", ".kml"},
        {"wtorek.TXT", ".txt"},      {".gpx", ".gpx"},          {"wtorek.trs", nullptr},
        {"wtorek", nullptr},         {"wtorekgpx", nullptr},    {"", nullptr},
        {"wtorek.gpx.bak", nullptr},
    };
    for (const auto& [nazwa, rozszerzenie] : tabela) {
        const OpisEksportu* f = EksportPoRozszerzeniu(nazwa);
        if (rozszerzenie)
            EXPECT_TRUE(f && std::string(f->Rozszerzenie) == rozszerzenie) << nazwa;
        else
            EXPECT_EQ(f, nullptr) << nazwa;
    }
}

TEST(FormatyImportu, FiltryDialoguJakDotadICzytnikWedlugTresci) {
    EXPECT_EQ(FiltrWszystkichImportow(),
              "Pliki GPX, KML i NMEA (*.gpx *.kml *.nmea *.nma *.log *.txt)|"
              "*.gpx;*.kml;*.nmea;*.nma;*.log;*.txt");
    const char* const filtry[] = {"GPX (*.gpx)|*.gpx", "KML (*.kml)|*.kml",
                                  "NMEA 0183 (*.nmea *.nma *.log *.txt)|*.nmea;*.nma;*.log;*.txt"};
    ASSERT_EQ(FormatyImportu.size(), std::size(filtry));
    for (std::size_t i = 0; i < std::size(filtry); ++i)
        EXPECT_EQ(FiltrImportu(FormatyImportu[i]), filtry[i]);
    // Function pointers are compared: XML content shares one reader, whichever of GPX or KML it
    // holds.
    EXPECT_EQ(CzytnikTresci(TrescPliku::Xml), &CzytajXml);
    EXPECT_EQ(CzytnikTresci(TrescPliku::Nmea), &CzytajNmea);
}

} // namespace
} // namespace trasograf
