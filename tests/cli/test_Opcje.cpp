// The command line's parsing and checking, the interval names, the one-line messages and the
// progress line, in-process.

#include "cli/OknoTerminala.h"
#include "cli/Opcje.h"
#include "cli/Parametry.h"
#include "cli/PasekPostepu.h"
#include "cli/UstawieniaTerminala.h"

#include "app/FakeOkno.h"

#include <gtest/gtest.h>

#include <sstream>

namespace trasograf::cli {
namespace {

// Lets the tests write an argument list in braces, without the program's name. In the result, R
// says what to do, W holds the parsed call, and Tekst the help or version text; the tests also
// print Tekst when parsing did not end in Wykonaj.
WynikWywolania Czytaj(std::vector<std::string> a) {
    return CzytajWywolanie(a);
}

// The GNU forms of the same command line give the same call.
TEST(Wywolanie, FormyGnuDajaToSamo) {
    // The forms cover a value as the next argument, after "=", and glued to a short option. "-1"
    // after --offset must be taken as its value although it starts like an option, and in the last
    // form the later --port wins over the earlier one.
    const std::vector<std::vector<std::string>> formy = {
        {"pobierz", "--port", "COM2", "-o", "a.trs", "--offset", "-1"},
        {"pobierz", "--port=COM2", "-oa.trs", "--offset=-1"},
        {"pobierz", "-o", "a.trs", "--por", "COM2", "--off", "-1"}, // unique prefixes
        {"pobierz", "--wyjscie", "a.trs", "--offset", "-1", "--port", "COM1", "--port", "COM2"},
    };
    for (const auto& f : formy) {
        const WynikWywolania w = Czytaj(f);
        ASSERT_EQ(w.R, WynikWywolania::Rodzaj::Wykonaj) << w.Tekst;
        EXPECT_EQ(w.W.K, Komenda::Pobierz);
        EXPECT_EQ(w.W.Wartosc("port"), "COM2");
        // Values are looked up by the long name, even when the line used -o.
        EXPECT_EQ(w.W.Wartosc("wyjscie"), "a.trs");
        EXPECT_EQ(w.W.Wartosc("offset"), "-1");
        // A value mistaken for a file name would turn up here.
        EXPECT_TRUE(w.W.Operandy.empty());
    }
}

TEST(Wywolanie, OperandyMiedzyOpcjamiIPoPodwojnymMinusie) {
    // --momenty takes no value, so the name right after it must stay an operand and not be
    // swallowed by the option.
    WynikWywolania w = Czytaj({"szukaj", "--momenty", "trasa.trs", "-o", "w.trs"});
    ASSERT_EQ(w.R, WynikWywolania::Rodzaj::Wykonaj) << w.Tekst;
    EXPECT_EQ(w.W.Operandy, std::vector<std::string>{"trasa.trs"});
    EXPECT_TRUE(w.W.Ma("momenty"));
    // After "--" a name that looks like an option is a file.
    w = Czytaj({"statystyka", "--", "--dziwna.trs"});
    ASSERT_EQ(w.R, WynikWywolania::Rodzaj::Wykonaj) << w.Tekst;
    EXPECT_EQ(w.W.Operandy, std::vector<std::string>{"--dziwna.trs"});
}

TEST(Wywolanie, PomocIWersja) {
    // Without a command, -h and --help ask for the general help; the case further down shows that
    // a command before the option changes which text is given.
    EXPECT_EQ(Czytaj({"--help"}).R, WynikWywolania::Rodzaj::Pomoc);
    EXPECT_EQ(Czytaj({"-h"}).Tekst, PomocOgolna());
    EXPECT_EQ(Czytaj({"--version"}).Tekst, Wersja());
    // After a command, its own help, whatever else the line holds.
    const WynikWywolania w = Czytaj({"szukaj", "x.trs", "--he"});
    EXPECT_EQ(w.R, WynikWywolania::Rodzaj::Pomoc);
    EXPECT_EQ(w.Tekst, PomocKomendy(Komenda::Szukaj));
    // Every option a command takes is in its help, and no help line is wider than 79.
    for (const OpisKomendy& k : WszystkieKomendy()) {
        // The option names are kept without dashes, so "--" is put in front before searching the
        // help.
        const std::string pomoc = PomocKomendy(k.K);
        for (const char* o : k.Opcje)
            EXPECT_NE(pomoc.find(std::string("--") + o), std::string::npos) << k.Nazwa << " " << o;
        std::istringstream wiersze(pomoc + PomocOgolna());
        for (std::string w; std::getline(wiersze, w);) {
            // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are
            // left out. "ż" is the bytes C5 BC, of which only C5 is counted, so Polish letters do
            // not make a line seem too wide.
            const auto znaki =
                std::count_if(w.begin(), w.end(), [](char c) { return (c & 0xC0) != 0x80; });
            EXPECT_LE(znaki, 79) << w;
        }
    }
}

// The export's help names the formats of the registry in the words it always had.
TEST(Wywolanie, PomocEksportuZFormatami) {
    const std::string pomoc = PomocKomendy(Komenda::Eksport);
    // Only the part before the options list is compared. Were that heading missing, find would
    // give npos, the whole text would be taken and the comparison would fail.
    EXPECT_EQ(pomoc.substr(0, pomoc.find("\nOpcje:")),
              "Użycie: trasograf-cli eksport PLIK.trs -o PLIK.txt|.gpx|.kml [--offset GODZ]\n\n"
              "Eksportuje trasę otwartą tak jak w oknie programu do pliku -o PLIK; format\n"
              "wynika z rozszerzenia: .txt (AutoRoute Express, tekst rozdzielany przecinkami),\n"
              ".gpx (GPX 1.1) albo .kml (KML). Na koniec wypisuje, jaki offset UTC mają czasy\n"
              "eksportu.\n");
}

// Interval names: minutes, or seconds with "s", only the recorder's own intervals.
TEST(Wywolanie, OkresyRejestratora) {
    // Positions in the list of intervals: seconds run from 10s at 0 to 50s at 4, and minutes start
    // with 1 at 5. Past 10 minutes the list has gaps, so 15 follows 10 directly and 11 is refused.
    // Here -1 means no such interval.
    const std::pair<const char*, int> tabela[] = {
        {"10s", 0}, {"50S", 4}, {"1", 5},    {"10", 14}, {"15", 15},
        {"30", 17}, {" 2 ", 6}, {"60s", 5}, // a minute told in seconds
        {"11", -1}, {"0", -1},  {"-1", -1},  {"+5", -1}, {"15s", -1},
        {"s", -1},  {"", -1},   {"1.5", -1}, {"5m", -1},
    };
    for (const auto& [tekst, pozycja] : tabela)
        EXPECT_EQ(PozycjaOkresu(tekst).value_or(-1), pozycja) << tekst;
}

TEST(Wywolanie, WartosciDlaUstawienIOknaWyszukiwania) {
    // Options are turned into the texts that the search dialog's fields would hold, so these
    // checks compare strings, not dates or numbers.
    const auto p = SprawdzWywolanie(
        Czytaj({"szukaj", "t.trs", "-o", "w.trs", "--od", " 01/05/2002  08:30 ", "--do", "2/5/2002",
                "--godziny", "22:00-06:00", "--predkosc", "-0.4-130"})
            .W);
    // The variant holds either the parameters or an error text. The streamed std::get runs only
    // when the assertion fails, so it does not throw on success.
    ASSERT_TRUE(std::holds_alternative<Parametry>(p)) << std::get<std::string>(p);
    const PolaWyszukiwania& s = std::get<Parametry>(p).Szukanie;
    // Spaces around the value and the double space inside it are dropped when the date and time
    // are split.
    EXPECT_EQ(s.OdDnia, "01/05/2002");
    EXPECT_EQ(s.OdGodziny, "08:30");
    // The date stays as typed, without added zeros.
    EXPECT_EQ(s.DoDnia, "2/5/2002");
    // A missing time is left empty rather than filled in as 00:00.
    EXPECT_FALSE(s.DoGodziny);
    // A range that passes midnight is kept in the order given, not swapped.
    EXPECT_EQ(s.OdGodz, "22:00");
    EXPECT_EQ(s.DoGodz, "06:00");
    // In "-0.4-130" the first minus is a sign and the second one separates the limits.
    EXPECT_EQ(s.OdV, "-0.4"); // the dialog's rule rounds it to 0
    EXPECT_EQ(s.DoV, "130");

    const auto u = SprawdzWywolanie(
        Czytaj({"pobierz", "--port", "/dev/ttyUSB0", "-o", "a.trs", "--offset", "+7"}).W);
    ASSERT_TRUE(std::holds_alternative<Parametry>(u));
    EXPECT_EQ(std::get<Parametry>(u).Port.Sciezka, "/dev/ttyUSB0");
    // The sign in "+7" is accepted and gives the same entry as seven hours.
    EXPECT_EQ(std::get<Parametry>(u).Offset, OffsetUTC::ZGodzin(7));
}

TEST(OknoTerminala, KomunikatWJednejLiniiZPrzedmiotemIOdpowiedzia) {
    // Each run of line breaks, "\r\n" included, becomes one space, and the one at the end
    // disappears.
    EXPECT_EQ(JednaLinia("Rejestrator nie odpowiada!\n\n1) Odłącz.\n2) Sprawdź.\r\n"),
              "Rejestrator nie odpowiada! 1) Odłącz. 2) Sprawdź.");
    std::ostringstream bledy;
    OknoTerminala okno(bledy);
    okno.UstawPrzedmiot("COM1 (/dev/ttyS0)");
    okno.UstawPlik("wynik.trs");
    // Three ways of naming the subject: this message gets the port in front, the file access error
    // gets the file's name instead, and the last one already contains the port, so nothing is
    // added.
    okno.Komunikat("Uwaga!", "Rejestrator nie jest podłączony!\n\nSprawdź.", Ikona::Ostrzezenie,
                   Przyciski::OK);
    okno.Komunikat("Trasograf", "Błąd dostępu do pliku!\n\nBłąd zapisu dysku.", Ikona::Blad,
                   Przyciski::OK);
    okno.Komunikat("Uwaga!", "Błędny format pliku COM1 (/dev/ttyS0)!", Ikona::Blad, Przyciski::OK);
    EXPECT_EQ(bledy.str(),
              "trasograf-cli: COM1 (/dev/ttyS0): Rejestrator nie jest podłączony! Sprawdź.\n"
              "trasograf-cli: wynik.trs: Błąd dostępu do pliku! Błąd zapisu dysku.\n"
              "trasograf-cli: Błędny format pliku COM1 (/dev/ttyS0)!\n");
    EXPECT_TRUE(okno.BylBladPliku());
    // The warning counts as well as the two errors.
    EXPECT_EQ(okno.LiczbaBledow(), 3);
    // Questions are answered No unless the command line confirmed them, and print nothing.
    EXPECT_EQ(okno.Komunikat("Uwaga!", "Czy?", Ikona::Ostrzezenie, Przyciski::TakNie),
              Odpowiedz::Nie);
    okno.UstawOdpowiedz(Odpowiedz::Tak);
    // The preset answer also serves a question that offers Cancel.
    EXPECT_EQ(okno.Komunikat("Uwaga!", "Czy?", Ikona::Ostrzezenie, Przyciski::TakNieAnuluj),
              Odpowiedz::Tak);
    // Questions leave the count as it was.
    EXPECT_EQ(okno.LiczbaBledow(), 3);
    EXPECT_EQ(bledy.str().find("Czy?"), std::string::npos);
}

TEST(PasekPostepu, LiniaICzasDoKonca) {
    // With nothing read yet there is no rate to estimate from, so the line ends without a
    // remaining time.
    EXPECT_EQ(LiniaPostepu(0, 65535, 0), "Pobieranie [....................]   0% 0/65535 pozycji");
    // 1000 of 4000 after 10 s: 30 s left.
    EXPECT_EQ(LiniaPostepu(1000, 4000, 10),
              "Pobieranie [#####...............]  25% 1000/4000 pozycji, pozostało ok. 0:30");
    // The remaining time is elapsed * left / done: 1 * 65435 / 100 = 654.35 s, shown as 10:54.
    // Less than one percent fills no cell of the bar.
    EXPECT_EQ(LiniaPostepu(100, 65535, 1), // 654.35 s left
              "Pobieranie [....................]   0% 100/65535 pozycji, pozostało ok. 10:54");
    // 65525 / 10 = 6552.5 s is shown as 1:49:13, so seconds are rounded and not cut off; from an
    // hour up, the hours are added.
    EXPECT_EQ(LiniaPostepu(10, 65535, 1),
              "Pobieranie [....................]   0% 10/65535 pozycji, pozostało ok. 1:49:13");
    // Once everything is read, the remaining time is dropped again.
    EXPECT_EQ(LiniaPostepu(35, 35, 5), "Pobieranie [####################] 100% 35/35 pozycji");
}

TEST(PasekPostepu, RysujeNajwyzejDziesiecRazyNaSekundeIWymazujeLinie) {
    std::ostringstream wy;
    double teraz = 0;
    // The clock is passed in and reads `teraz` by reference, so the loop moves time forward
    // without waiting.
    PasekPostepu pasek(wy, [&] { return teraz; });
    for (std::uint32_t i = 1; i <= 1000; ++i) {
        teraz = i * 0.001; // one position a millisecond: one second in all
        pasek.Pokaz(i, 1000);
    }
    const std::string s = wy.str();
    // Each drawing starts with one "\r". The first call draws at once, nine more follow about 0.1
    // s apart up to about 0.9 s, and the last position is drawn although less than 0.1 s has
    // passed, which makes 11.
    EXPECT_EQ(std::count(s.begin(), s.end(), '\r'), 11); // every 0.1 s, and the last one
    EXPECT_NE(s.find("1000/1000 pozycji"), std::string::npos);
    pasek.Ukryj();
    // Erasing writes "\r", spaces and "\r". The search starts at size - 2 to step over the final
    // "\r" and find the one before it; the number of spaces comes from the output itself, so the
    // check is that nothing but spaces lies between the two.
    EXPECT_EQ(
        wy.str().substr(wy.str().rfind('\r', wy.str().size() - 2)),
        "\r" + std::string(wy.str().size() - wy.str().rfind('\r', wy.str().size() - 2) - 2, ' ') +
            "\r");
}

TEST(UstawieniaTerminala, OpcjeNadPlikiemINigdyWPliku) {
    testy::FakePlikUstawien plik;
    plik.PiszTekst("Raport", "CenaPaliwa", "6.49");
    plik.PiszLiczbe("Rejestrator", "OffsetUTC", 7);
    UstawieniaTerminala u(plik);
    // The overriding value is given as text, as on a command line, yet it can be read back as a
    // number.
    u.Nadpisz("Rejestrator", "OffsetUTC", "8");
    EXPECT_EQ(u.CzytajLiczbe("Rejestrator", "OffsetUTC", 0), 8);
    // A key without an override is read from the file, not from the default passed in.
    EXPECT_EQ(u.CzytajTekst("Raport", "CenaPaliwa", "3.8"), "6.49");
    u.PiszLiczbe("Rejestrator", "OffsetUTC", 3);    // the option's key: the file keeps its own
    u.PiszLiczbe("Rejestrator", "CzasInterwal", 9); // any other goes through
    // Reading from the file object itself, past the overlay, shows what was really stored: 7,
    // neither the override 8 nor the written 3.
    EXPECT_EQ(plik.CzytajLiczbe("Rejestrator", "OffsetUTC", 0), 7);
    EXPECT_EQ(plik.CzytajLiczbe("Rejestrator", "CzasInterwal", 0), 9);
}

} // namespace
} // namespace trasograf::cli
