// Every entry of the UTC offset table in each form the user and the files see: the settings
// dialog's text, the value Rejestrator.ini keeps, the hours added to the recorder's UTC times,
// the status bar, the export dialog's title and trasograf-cli's --offset.

#include "cli/Opcje.h"
#include "cli/Parametry.h"
#include "ui/Ustaw.h"

#include "app/FakeOkno.h"
#include "app/KatalogTestowy.h"
#include "app/UstawieniaProgramu.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace trasograf::testy {
namespace {

struct WierszOffsetu {
    const char* Nazwa;
    const char* Etykieta;
    const char* WartoscIni;
    std::optional<int> Godziny; // none: the system's zone
    const char* Opcja;
    const char* Panel;
    const char* OpisCzasow;
};
void PrintTo(const WierszOffsetu& w, std::ostream* o) {
    *o << w.Nazwa;
}

// What the program showed, stored and accepted before the table existed: the stored files and
// the scripts that call trasograf-cli rely on these bytes.
const WierszOffsetu Wiersze[] = {
    {"minus6", "-6 godzin", "0", -6, "-6", "UTC: -6 godzin", "UTC -6 godzin"},
    {"minus5", "-5 godzin", "1", -5, "-5", "UTC: -5 godzin", "UTC -5 godzin"},
    {"minus4", "-4 godziny", "2", -4, "-4", "UTC: -4 godziny", "UTC -4 godziny"},
    {"minus3", "-3 godziny", "3", -3, "-3", "UTC: -3 godziny", "UTC -3 godziny"},
    {"minus2", "-2 godziny", "4", -2, "-2", "UTC: -2 godziny", "UTC -2 godziny"},
    {"minus1", "-1 godzina", "5", -1, "-1", "UTC: -1 godzina", "UTC -1 godzina"},
    {"zero", "0 godzin", "6", 0, "0", "UTC: 0 godzin", "UTC 0 godzin"},
    {"plus1", "+1 godzina", "7", 1, "+1", "UTC: +1 godzina", "UTC +1 godzina"},
    {"plus2", "+2 godziny", "8", 2, "+2", "UTC: +2 godziny", "UTC +2 godziny"},
    {"plus3", "+3 godziny", "9", 3, "+3", "UTC: +3 godziny", "UTC +3 godziny"},
    {"plus4", "+4 godziny", "10", 4, "+4", "UTC: +4 godziny", "UTC +4 godziny"},
    {"plus5", "+5 godzin", "11", 5, "+5", "UTC: +5 godzin", "UTC +5 godzin"},
    {"plus6", "+6 godzin", "12", 6, "+6", "UTC: +6 godzin", "UTC +6 godzin"},
    {"plus7", "+7 godzin", "13", 7, "+7", "UTC: +7 godzin", "UTC +7 godzin"},
    {"strefa_systemu", "strefa czasowa systemu", "14", std::nullopt, "systemu", "Strefa systemu",
     "strefa czasowa systemu"},
};

class OffsetyUTC : public testing::TestWithParam<WierszOffsetu> {
protected:
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
};

TEST_P(OffsetyUTC, KazdaPostacWpisu) {
    const WierszOffsetu& w = GetParam();
    const auto wiersz = std::find_if(std::begin(Wiersze), std::end(Wiersze), [&](const auto& x) {
        return std::string_view(x.Nazwa) == w.Nazwa;
    });
    const int pozycja = static_cast<int>(wiersz - std::begin(Wiersze));

    TUstawFrm dialog;
    ASSERT_EQ(dialog.OffsetUTCCBox()->count(), static_cast<int>(std::size(Wiersze)));
    EXPECT_EQ(dialog.OffsetUTCCBox()->itemText(pozycja).toStdString(), w.Etykieta);
    dialog.OffsetUTCCBox()->setCurrentIndex(pozycja);
    Ustawienia zDialogu;
    dialog.Pobierz(zDialogu);
    const OffsetUTC offset = zDialogu.Offset;
    EXPECT_EQ(offset.Etykieta(), w.Etykieta);

    // Stored and read back.
    s.K().Ustaw.Offset = offset;
    ASSERT_TRUE(UstawieniaProgramu(s.K()).ZapiszUstawienia());
    EXPECT_EQ(s.Ini.CzytajTekst(klucze::SekcjaRejestrator, klucze::OffsetUTC, "<brak>"),
              w.WartoscIni);
    s.K().Ustaw.Offset = OffsetUTC();
    UstawieniaProgramu(s.K()).CzytajUstawienia();
    EXPECT_EQ(s.K().Ustaw.Offset, offset);

    // The download's, the export's and the import's local times.
    const auto strefa = StrefaOffsetu(s.K().Ustaw, s.Zegar.StrefaSystemu());
    ASSERT_TRUE(strefa.has_value());
    EXPECT_EQ(strefa->StaleGodziny(), w.Godziny);
    EXPECT_EQ(offset.Godziny(), w.Godziny);
    EXPECT_EQ(offset.StrefaSystemu(), !w.Godziny.has_value());
    if (!w.Godziny) { // Warsaw's rules: summer time in July, winter time in January
        EXPECT_EQ(strefa->PrzesuniecieSekund(1626350400), 7200);
        EXPECT_EQ(strefa->PrzesuniecieSekund(1610712000), 3600);
    }

    EXPECT_EQ(TekstPaneluUTC(s.K().Ustaw), w.Panel);
    EXPECT_EQ(OpisCzasow(s.K().Ustaw), w.OpisCzasow);

    // trasograf-cli: the value it documents selects the entry.
    EXPECT_EQ(offset.Opcja(), w.Opcja);
    const auto p = cli::SprawdzWywolanie(
        cli::CzytajWywolanie({"eksport", "a.trs", "-o", "a.gpx", "--offset", w.Opcja}).W);
    ASSERT_TRUE(std::holds_alternative<cli::Parametry>(p)) << std::get<std::string>(p);
    EXPECT_EQ(std::get<cli::Parametry>(p).Offset, offset);
}

INSTANTIATE_TEST_SUITE_P(Wpisy, OffsetyUTC, testing::ValuesIn(Wiersze),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

// The hours written otherwise still select their entry; what is off the table selects none.
TEST(OffsetOpcji, GodzinyInaczejZapisaneIWartosciSpozaTabeli) {
    const std::pair<const char*, OffsetUTC> tabela[] = {
        {"2", OffsetUTC::ZGodzin(2)},
        {"-0", OffsetUTC::ZGodzin(0)},
        {"+0", OffsetUTC::ZGodzin(0)},
        {"7", OffsetUTC::ZGodzin(7)},
        {"8", OffsetUTC()},
        {"-7", OffsetUTC()},
        {"Systemu", OffsetUTC()},
        {"", OffsetUTC()},
        {"+2 godziny", OffsetUTC()},
        {"systemu", OffsetUTC::StrefySystemu()},
    };
    for (const auto& [tekst, offset] : tabela)
        EXPECT_EQ(cli::OffsetOpcji(tekst), offset) << tekst;
}

// A position off the table, in the file or the dialog, is no selection.
TEST(OffsetUTC, PozycjaSpozaTabeliToBrakWyboru) {
    for (int p : {-2, -1, 15, 100}) {
        EXPECT_FALSE(OffsetUTC::ZPozycji(p).Wybrany()) << p;
        EXPECT_EQ(OffsetUTC::ZPozycji(p).Etykieta(), "") << p;
        EXPECT_EQ(OffsetUTC::ZPozycji(p).Godziny(), std::nullopt) << p;
    }
    EXPECT_FALSE(OffsetUTC::ZGodzin(8).Wybrany());
    EXPECT_EQ(OffsetUTC::ZGodzin(0).Pozycja(), 6);
}

} // namespace
} // namespace trasograf::testy
