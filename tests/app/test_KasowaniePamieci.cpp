// Erasing the recorder's memory: the question, "#D", and the "OK" that confirms it.

#include "FakeOkno.h"
#include "FakeOknoUstawien.h"
#include "KatalogTestowy.h"
#include "app/stan/Polecenia.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

class Kasowanie : public testing::Test {
protected:
    // A whole connection to a recorder holding 123 positions of 16000.
    void SetUp() override {
        s.K().Okna.Ustawienia = &dialog;
        s.Logika.PolaczMnClick();
        s.Logika.TimerPytanieTimer();
        s.Logika.ComPortDane("RTX\r\n");
        s.Logika.TimerPytanieTimer();
        s.Logika.ComPortDane("00123, 16000\r\n");
        s.Logika.TimerPytanieTimer();
        s.Logika.ComPortDane("6\r\n");
        s.Logika.TimerWyswietlTimer();
        ASSERT_TRUE(s.K().Rejestrator.Polaczony);
        ASSERT_EQ(s.Okno.Etykiety[Etykieta::ZajPamLbl], "00123 pozycji");
        s.Port.Wyslane.clear();
    }
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    FakeOknoUstawien dialog;
};

TEST_F(Kasowanie, InnaOdpowiedzNizTakNicNieZmienia) {
    for (Odpowiedz o : {Odpowiedz::Nie, Odpowiedz::Anuluj, Odpowiedz::OK}) {
        const auto przed = s.Okno.Dostepnosc;
        s.Okno.Odpowiedzi.push_back(o);
        s.Logika.SkasujPamMnClick();
        ASSERT_FALSE(s.Okno.Komunikaty.empty());
        const auto& m = s.Okno.Komunikaty.back();
        EXPECT_EQ(m.Tytul, "Uwaga!");
        EXPECT_EQ(m.Tekst, "Zawartość pamięci rejestratora zostanie bezpowrotnie utracona.\n\n"
                           "Czy chcesz kontynuować?");
        EXPECT_EQ(m.Ikona_, Ikona::Ostrzezenie);
        EXPECT_EQ(m.Przyciski_, Przyciski::TakNie);
        EXPECT_EQ(m.Domyslna, Odpowiedz::Nie); // Return must not erase the memory
        EXPECT_EQ(s.Port.Wyslane, "");
        EXPECT_EQ(s.Okno.Dostepnosc, przed);
        EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Bezczynny);
    }
}

TEST_F(Kasowanie, TakWysylaPolecenieIOKPotwierdza) {
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Tak);
    const int odswiezenia = s.Okno.OdswiezeniaPaska;
    s.Logika.SkasujPamMnClick();
    EXPECT_EQ(s.Port.Wyslane, "#D");
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Kasowanie);
    EXPECT_EQ(s.Okno.Panele[1], "Kasuję pamięć rejestratora ...");
    EXPECT_EQ(s.Okno.OdswiezeniaPaska, odswiezenia + 1);
    for (auto p : {Polecenie::WczytajDane, Polecenie::KasujPamiec, Polecenie::OtworzTrase,
                   Polecenie::Ustawienia, Polecenie::Szukaj, Polecenie::Raport})
        EXPECT_TRUE(s.Okno.Polecenie(p, false));

    s.K().Rejestrator.BuforOdpowiedzi = "x";
    s.Logika.ComPortDane("\nOK\r"); // the reply through the port's trigger routing
    EXPECT_EQ(s.Okno.Panele[1], "Pamięć rejestratora skasowana!");
    EXPECT_EQ(s.Okno.Wskaznik, 100);
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::ZajPamLbl], "00000 pozycji");
    EXPECT_EQ(s.Okno.Etykiety[Etykieta::PojPamLbl], "16000 pozycji");
    EXPECT_EQ(s.K().Rejestrator.PamiecZajeta, "0");
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Bezczynny);
    // Emptied at the reply; only the reply's own letters, which follow it, are left.
    EXPECT_EQ(s.K().Rejestrator.BuforOdpowiedzi.find('x'), std::string::npos);
    EXPECT_TRUE(s.PasStanuTimer().Dziala);
    for (auto p : {Polecenie::WczytajDane, Polecenie::KasujPamiec})
        EXPECT_TRUE(s.Okno.Polecenie(p, false));
    // With no route shown search and statistics stay off: they would open no file.
    ASSERT_TRUE(s.K().Trasa.BrakTrasy);
    for (auto p : {Polecenie::OtworzTrase, Polecenie::Ustawienia})
        EXPECT_TRUE(s.Okno.Polecenie(p, true));
    for (auto p : {Polecenie::Szukaj, Polecenie::Raport})
        EXPECT_TRUE(s.Okno.Polecenie(p, false));
    const auto& m = s.Okno.Komunikaty.back();
    EXPECT_EQ(m.Tytul, "Trasograf");
    EXPECT_EQ(m.Tekst, "Pamięć rejestratora skasowana!");
    EXPECT_EQ(m.Ikona_, Ikona::Informacja);
}

// A route shown keeps what its view allowed: statistics come back only where they were on.
TEST_F(Kasowanie, TrasaWidokuZachowujeSzukanieIStatystyke) {
    for (bool raport : {true, false}) {
        auto& t = s.K().Trasa;
        t.BrakTrasy = false;
        t.IloscPozycji = 8;
        s.K().UstawRaport(raport);
        s.Okno.Odpowiedzi.push_back(Odpowiedz::Tak);
        s.Logika.SkasujPamMnClick();
        EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, false));
        s.Logika.ComPortDane("\nOK\r");
        EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Szukaj, true));
        EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, raport)) << raport;
    }
}

} // namespace
} // namespace trasograf::testy

namespace trasograf::testy {
namespace {

// The gauge's hint follows the memory: read at the connection, all free after the erase,
// gone with the link.
TEST_F(Kasowanie, PodpowiedzWskaznikaZaPamiecia) {
    EXPECT_EQ(s.Okno.PodpowiedzWskaznika,
              "Wolne: 15877 z 16000 pozycji\nPamięć zapełni się po ok. 265 godz. jazdy");
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Tak);
    s.Logika.SkasujPamMnClick();
    s.Logika.ComPortDane("\nOK\r");
    EXPECT_EQ(s.Okno.Wskaznik, 100);
    EXPECT_EQ(s.Okno.PodpowiedzWskaznika,
              "Wolne: 16000 z 16000 pozycji\nPamięć zapełni się po ok. 267 godz. jazdy");
    s.Logika.ComPortDane("ERROR");
    EXPECT_EQ(s.Okno.PodpowiedzWskaznika, "");
}

} // namespace
} // namespace trasograf::testy
