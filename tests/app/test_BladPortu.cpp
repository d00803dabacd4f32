// Why a port cannot be opened: the message for each cause the port layer finds, the same cause
// in the command line's one line, and the connect command showing it in place of the plain
// "unavailable" text.

#include "FakeOkno.h"
#include "FakeOknoUstawien.h"
#include "KatalogTestowy.h"
#include "app/obliczenia/BladPortu.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

// Checks that a failed port opening is explained in the right words, both in a message window and
// on one terminal line. A row joins a BladPortu with the two texts expected from it. The first
// test calls the two text functions directly. The second gives the same cause to a fake port and
// drives the connect command through its click and then its timer, where the window text must
// appear unchanged.
struct Przyczyna {
    const char* Opis;
    BladPortu Blad;
    const char* Tekst;
    const char* Linia; // for a terminal, the system's text of the failed opening being "EIO"
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Przyczyna& p, std::ostream* o) {
    *o << p.Opis;
}

// One kind of error can need several texts. BrakUprawnien names the group to join when there is
// one, asks only for a new login when the flag says the account is already in it, and sends the
// user to the administrator when the group is empty. Likewise Zajety names the program only if it
// is known. The system's text "EIO" shows up just in the first row's terminal line; the other
// causes explain themselves.
const Przyczyna Przyczyny[] = {
    {"nieznana",
     {RodzajBleduPortu::Nieznany, "/dev/ttyUSB0", "", false, ""},
     "Port COM2 jest aktualnie niedostępny!\n\nZamknij aplikacje korzystające z portu COM2 i "
     "spróbuj ponownie.",
     "urządzenia /dev/ttyUSB0 nie można otworzyć: EIO"},
    {"brak_urzadzenia",
     {RodzajBleduPortu::BrakUrzadzenia, "/dev/ttyUSB0", "", false, ""},
     "Urządzenie portu COM2 (/dev/ttyUSB0) nie istnieje!\n\nPodłącz rejestrator do komputera "
     "albo wybierz jego urządzenie w ustawieniach i spróbuj ponownie.",
     "urządzenie /dev/ttyUSB0 nie istnieje"},
    {"brak_uprawnien",
     {RodzajBleduPortu::BrakUprawnien, "/dev/ttyACM0", "dialout", false, ""},
     "Brak uprawnień do portu COM2 (/dev/ttyACM0)!\n\nDodaj swoje konto do grupy dialout "
     "poleceniem: sudo usermod -aG dialout $USER, a następnie zaloguj się ponownie.",
     "brak uprawnień do /dev/ttyACM0 (grupa dialout). Dodaj swoje konto do grupy dialout "
     "poleceniem: sudo usermod -aG dialout $USER, a następnie zaloguj się ponownie."},
    {"w_grupie_bez_nowej_sesji",
     {RodzajBleduPortu::BrakUprawnien, "/dev/ttyACM0", "uucp", true, ""},
     "Brak uprawnień do portu COM2 (/dev/ttyACM0)!\n\nTwoje konto należy już do grupy uucp, ale "
     "ta sesja jeszcze tego nie uwzględnia: zaloguj się ponownie.",
     "brak uprawnień do /dev/ttyACM0 (grupa uucp). Twoje konto należy już do tej grupy, "
     "ale ta sesja jeszcze tego nie uwzględnia: zaloguj się ponownie."},
    {"bez_grupy",
     {RodzajBleduPortu::BrakUprawnien, "/dev/ttyS1", "", false, ""},
     "Brak uprawnień do portu COM2 (/dev/ttyS1)!\n\nPoproś administratora komputera o dostęp do "
     "tego urządzenia.",
     "brak uprawnień do /dev/ttyS1. Poproś administratora komputera o dostęp do tego "
     "urządzenia."},
    {"zajety_przez_program",
     {RodzajBleduPortu::Zajety, "/dev/ttyUSB0", "", false, "minicom (PID 4242)"},
     "Port COM2 (/dev/ttyUSB0) jest używany przez program minicom (PID 4242)!\n\nZamknij ten "
     "program i spróbuj ponownie.",
     "urządzenie /dev/ttyUSB0 jest używane przez inny program: minicom (PID 4242)"},
    {"zajety_bez_nazwy",
     {RodzajBleduPortu::Zajety, "COM7", "", false, ""},
     "Port COM2 (COM7) jest używany przez inny program!\n\nZamknij aplikacje korzystające z "
     "portu COM2 i spróbuj ponownie.",
     "urządzenie COM7 jest używane przez inny program"},
    {"nie_urzadzenie",
     {RodzajBleduPortu::NieUrzadzenie, "/home/jan/trasa.trs", "", false, ""},
     "Port COM2 jest aktualnie niedostępny!\n\nZamknij aplikacje korzystające z portu COM2 i "
     "spróbuj ponownie.",
     "/home/jan/trasa.trs nie jest urządzeniem szeregowym"},
    {"bez_urzadzenia",
     {RodzajBleduPortu::Nieznany, "", "", false, ""},
     "Port COM2 jest aktualnie niedostępny!\n\nZamknij aplikacje korzystające z portu COM2 i "
     "spróbuj ponownie.",
     "port nie ma przypisanego urządzenia"},
};

class KomunikatPortu : public ::testing::TestWithParam<Przyczyna> {
protected:
    // The body runs after all members are constructed, so the address of dialog is valid here
    // although dialog is declared last.
    KomunikatPortu() { s.K().Okna.Ustawienia = &dialog; }
    // Must stay above s: members are built in order of declaration, and s takes its path from this
    // directory. Destruction runs in reverse, so the directory also outlives s.
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    FakeOknoUstawien dialog;
};

TEST_P(KomunikatPortu, TekstPrzyczyny) {
    // The 2 is the port number that the window text shows as COM2; the terminal line speaks of the
    // device instead.
    EXPECT_EQ(TekstNiedostepnegoPortu(2, GetParam().Blad), GetParam().Tekst);
    EXPECT_EQ(OpisBleduPortu(GetParam().Blad, "EIO"), GetParam().Linia);
}

// The probe of the connect command stays silent; the link opening shows the cause.
TEST_P(KomunikatPortu, PolaczeniePokazujePrzyczyne) {
    s.Ini.Wartosci[{"Polaczenie", "Port"}] = "COM2";
    // The fake port is indexed by port number, so COM2 is entry 2, while PortDostepny below counts
    // from zero and holds the same port at index 1.
    s.Port.Dostepny[2] = false;
    s.Port.Przyczyna = GetParam().Blad;
    s.Logika.PolaczMnClick();
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    EXPECT_FALSE(s.K().Ustaw.PortDostepny[1]);
    // The timer is fired by hand. It must add exactly one message, since the click before it added
    // none.
    s.Logika.TimerPytanieTimer();
    // An ASSERT, because the lines below read element 0 and must not run on an empty list.
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Uwaga!");
    EXPECT_EQ(s.Okno.Komunikaty[0].Ikona_, Ikona::Ostrzezenie);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, GetParam().Tekst);
    EXPECT_EQ(s.Okno.Panele[PanelLacza], "Brak połączenia!");
    EXPECT_FALSE(s.Port.Otwarty());
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Polacz, true));
}

// Opis becomes part of the test name, so a new row needs a unique one made of ASCII letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Tabela, KomunikatPortu, ::testing::ValuesIn(Przyczyny),
                         [](const auto& i) { return std::string(i.param.Opis); });

} // namespace
} // namespace trasograf::testy
