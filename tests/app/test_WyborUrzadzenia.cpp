// The devices of the settings dialog: the entries of its list, and the mapping of COMn read
// from and written to Rejestrator.ini.

#include "FakeOkno.h"
#include "FakeOknoUstawien.h"
#include "KatalogTestowy.h"
#include "app/obliczenia/WyborUrzadzenia.h"

#include <gtest/gtest.h>

#include <set>

namespace trasograf::testy {
namespace {

// Checks how serial devices become entries of the settings list and how the choice for each COM
// port travels through the ini file. The first part is pure computation: PozycjeUrzadzen joins the
// devices present with the saved mappings and asks a callback whether a path exists, which
// ListaTestowa answers from a set instead of the disk. The second part runs the settings command
// with a fake dialog, whose callback edits the mappings and then confirms or cancels.
class ListaTestowa {
public:
    std::set<std::string> Istniejace; // paths that exist though the system leaves them out
    bool Istnieje(const std::string& s) const { return Istniejace.count(s) > 0; }
};

// The path and the name differ here: the list shows the short name, but the path is what gets
// stored.
const UrzadzenieSzeregowe Prolific{"/dev/serial/by-id/usb-Prolific_USB-Serial-if00-port0",
                                   "/dev/ttyUSB0", "USB-Serial Controller",
                                   "Prolific Technology Inc.", "A1B2"};
const UrzadzenieSzeregowe Acm{"/dev/ttyACM0", "/dev/ttyACM0", "", "", ""};

// Joins the text and the path, so that one comparison covers both what the user sees and what is
// saved.
std::vector<std::string> Teksty(const std::vector<PozycjaUrzadzenia>& p) {
    std::vector<std::string> t;
    for (const auto& x : p)
        t.push_back(x.Tekst + " -> " + x.Sciezka);
    return t;
}

// Empty parts disappear together with their separators, and a device without a name is shown by
// its path, as "/dev/ttyS4" is.
TEST(WyborUrzadzenia, TekstNazwaOpisProducentNumer) {
    EXPECT_EQ(TekstUrzadzenia(Prolific),
              "/dev/ttyUSB0: USB-Serial Controller, Prolific Technology Inc., nr A1B2");
    EXPECT_EQ(TekstUrzadzenia(Acm), "/dev/ttyACM0");
    EXPECT_EQ(TekstUrzadzenia({"COM3", "COM3", "", "FTDI", ""}), "COM3: FTDI");
    EXPECT_EQ(TekstUrzadzenia({"/dev/ttyS4", "", "", "", "77"}), "/dev/ttyS4: nr 77");
}

TEST(WyborUrzadzenia, PozycjeListy) {
    ListaTestowa lista;
    lista.Istniejace = {"/dev/pts/3"};
    struct Przypadek {
        const char* Opis;
        std::vector<UrzadzenieSzeregowe> Obecne;
        // One mapping for each of COM1 to COM4; an empty text means the default device.
        std::array<std::string, 4> Mapowania;
        std::vector<std::string> Oczekiwane;
    };
    // The default entry comes first, then the devices present in the order given, then mapped
    // paths missing among them. "/dev/ttyUSB5" is mapped twice but listed once, and is marked as
    // not connected because the callback does not know it; "/dev/pts/3" exists and stays unmarked.
    const Przypadek tabela[] = {
        {"brak urządzeń", {}, {}, {"(domyślne) -> "}},
        {"obecne w kolejności systemu",
         {Prolific, Acm},
         {},
         {"(domyślne) -> ",
          "/dev/ttyUSB0: USB-Serial Controller, Prolific Technology Inc., nr A1B2 -> "
          "/dev/serial/by-id/usb-Prolific_USB-Serial-if00-port0",
          "/dev/ttyACM0 -> /dev/ttyACM0"}},
        {"zmapowane obecne nie powtarza się",
         {Acm},
         {"/dev/ttyACM0", "", "/dev/ttyACM0", ""},
         {"(domyślne) -> ", "/dev/ttyACM0 -> /dev/ttyACM0"}},
        {"odłączone i spoza listy",
         {Acm},
         {"/dev/ttyUSB5", "/dev/pts/3", "", "/dev/ttyUSB5"},
         {"(domyślne) -> ", "/dev/ttyACM0 -> /dev/ttyACM0",
          "/dev/ttyUSB5 (niepodłączone) -> /dev/ttyUSB5", "/dev/pts/3 -> /dev/pts/3"}},
    };
    for (const Przypadek& p : tabela) {
        const auto pozycje = PozycjeUrzadzen(
            p.Obecne, p.Mapowania, [&](const std::string& s) { return lista.Istnieje(s); });
        EXPECT_EQ(Teksty(pozycje), p.Oczekiwane) << p.Opis;
        // A saved mapping must be found again in the list built from it, or the dialog would open
        // on another device. An empty one leads to the default entry.
        for (const std::string& m : p.Mapowania)
            EXPECT_EQ(pozycje[static_cast<std::size_t>(PozycjaSciezki(pozycje, m))].Sciezka, m)
                << p.Opis;
    }
    // A path that is not in the list falls back to entry 0, the default.
    EXPECT_EQ(
        PozycjaSciezki(PozycjeUrzadzen({Acm}, {}, [](auto&) { return true; }), "/dev/ttyUSB5"), 0);
}

// Mappings sit in the same section as the port choice, under the keys COM1 to COM4, so Ini needs
// only the key; "<brak>" again marks one that is missing.
class MapowanieUstawien : public ::testing::Test {
protected:
    MapowanieUstawien() { s.K().Okna.Ustawienia = &dialog; }
    std::string Ini(const std::string& klucz) {
        return s.Ini.CzytajTekst("Polaczenie", klucz, "<brak>");
    }
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    FakeOknoUstawien dialog;
};

TEST_F(MapowanieUstawien, CzytaneIZapisaneTylkoZmienione) {
    s.Ini.Wartosci[{"Polaczenie", "COM1"}] = "/dev/ttyUSB0";
    s.Ini.Wartosci[{"Polaczenie", "COM3"}] = "/dev/ttyACM1";
    dialog.Uzytkownik = [](Ustawienia& u) {
        // Index 0 is COM1 and index 2 is COM3; ports without a key arrive as empty texts.
        EXPECT_EQ(u.Urzadzenia,
                  (std::array<std::string, 4>{"/dev/ttyUSB0", "", "/dev/ttyACM1", ""}));
        u.Urzadzenia[0] = "/dev/serial/by-id/usb-X"; // chosen from the list
        u.Urzadzenia[2].clear();                     // "(domyślne)"
        return true;
    };
    s.Logika.UstawieniaMnClick();
    // The callback holds checks of its own, which would be skipped unnoticed if the dialog were
    // never shown.
    ASSERT_EQ(dialog.Pokazania, 1);
    EXPECT_EQ(Ini("COM1"), "/dev/serial/by-id/usb-X");
    EXPECT_EQ(Ini("COM2"), "<brak>") << "a port never mapped gets no key";
    // Going back to the default leaves the key in place with an empty value, unlike COM2, whose
    // key never existed.
    EXPECT_EQ(Ini("COM3"), "") << "the plain mapping again";
    EXPECT_EQ(Ini("COM4"), "<brak>");
}

TEST_F(MapowanieUstawien, AnulowanieNicNieZmienia) {
    s.Ini.Wartosci[{"Polaczenie", "COM2"}] = "/dev/ttyUSB1";
    dialog.Uzytkownik = [](Ustawienia& u) {
        u.Urzadzenia[1] = "/dev/ttyUSB7";
        return false;
    };
    s.Logika.UstawieniaMnClick();
    EXPECT_EQ(Ini("COM2"), "/dev/ttyUSB1");
    // The copy holds the value from the file, so the file was read before the dialog opened, and
    // the cancelled edit did not reach the copy.
    EXPECT_EQ(s.K().Ustaw.Urzadzenia[1], "/dev/ttyUSB1");
    EXPECT_EQ(s.Ini.Zapisy, 0);
}

} // namespace
} // namespace trasograf::testy
