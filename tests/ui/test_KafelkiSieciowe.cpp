// The network tile source against hostile tile servers on the loopback address: what a tile
// may cost in bytes and time, and where a redirect may lead.

#include "SerwerKafelkow.h"
#include "platform/KafelkiSieciowe.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace trasograf {

void PrintTo(const Kafelek& k, std::ostream* os) {
    *os << k.Z << '/' << k.X << '/' << k.Y;
}

namespace {

using testy::SerwerKafelkow;

class OdbiorcaTestowy : public IOdbiorcaKafelkow {
public:
    std::map<Kafelek, std::size_t> Pobrane; // bytes of each
    std::vector<Kafelek> Niedostepne;

    void KafelekPobrany(const Kafelek& k, const std::string& bajty) override {
        Pobrane[k] = bajty.size();
    }
    void KafelekNiedostepny(const Kafelek& k) override { Niedostepne.push_back(k); }
    std::size_t Odpowiedzi() const { return Pobrane.size() + Niedostepne.size(); }
};

class KafelkiSiecioweQt : public ::testing::Test {
protected:
    QTemporaryDir pamiec;
    OdbiorcaTestowy odbiorca;
    std::unique_ptr<KafelkiSieciowe> kafelki;

    void Zrodlo(int czasKafelkaMs = KafelkiSieciowe::CzasKafelkaMs) {
        kafelki = std::make_unique<KafelkiSieciowe>(pamiec.path() + "/", czasKafelkaMs);
        kafelki->UstawOdbiorce(&odbiorca);
    }
    void Zadaj(const SerwerKafelkow& serwer, const std::vector<Kafelek>& k) {
        std::vector<ZadanieKafelka> zadania;
        for (const Kafelek& t : k)
            zadania.push_back({t, AdresKafelka(serwer.Szablon().toStdString(), t)});
        kafelki->Zadaj(zadania);
    }
    bool Odpowiedziano(std::size_t ile) {
        return QTest::qWaitFor([&] { return odbiorca.Odpowiedzi() >= ile; }, 10000);
    }
};

// ---- A body too large is not read whole ----

struct ZaDuzeCialo {
    const char* Nazwa;
    SerwerKafelkow::Tryb Tryb;
};
void PrintTo(const ZaDuzeCialo& c, std::ostream* os) {
    *os << c.Nazwa;
}

class CialoKafelka : public KafelkiSiecioweQt, public ::testing::WithParamInterface<ZaDuzeCialo> {};

TEST_P(CialoKafelka, PrzerwaneZanimSerwerWysleWszystko) {
    SerwerKafelkow serwer(GetParam().Tryb, 1);
    Zrodlo();
    Zadaj(serwer, {{12, 2200, 1300}});
    ASSERT_TRUE(Odpowiedziano(1));
    EXPECT_EQ(odbiorca.Niedostepne.size(), 1u);
    EXPECT_TRUE(odbiorca.Pobrane.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return serwer.Rozlaczen() == 1; }, 10000))
        << "the client hangs up";
    // What the loopback's buffers took beyond the limit comes on top; the whole never does.
    EXPECT_LT(serwer.WyslanychBajtow(), SerwerKafelkow::NajwiecejWyslanych / 4);
    EXPECT_EQ(kafelki->WToku(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Serwery, CialoKafelka,
    ::testing::Values(ZaDuzeCialo{"BezDlugosciIBezKonca", SerwerKafelkow::Tryb::BezKonca},
                      ZaDuzeCialo{"DlugoscGigabajta", SerwerKafelkow::Tryb::OlbrzymiaDlugosc}),
    [](const auto& p) { return std::string(p.param.Nazwa); });

// ---- A server dripping a byte at a time holds no fetch slot for ever ----

TEST_F(KafelkiSiecioweQt, KapiacySerwerZwalniaMiejscaPoCalkowitymCzasie) {
    SerwerKafelkow serwer(SerwerKafelkow::Tryb::Kapie, 1);
    // The drip outlasts this limit by far and keeps the silence time-out from ever firing.
    Zrodlo(150);
    const std::vector<Kafelek> k = {{12, 1, 1}, {12, 1, 2}, {12, 1, 3}};
    Zadaj(serwer, k);
    ASSERT_TRUE(Odpowiedziano(k.size()));
    EXPECT_EQ(odbiorca.Niedostepne, k) << "each given up, the third in a freed slot";
    EXPECT_EQ(serwer.Zapytania().size(), k.size());
    EXPECT_EQ(kafelki->WToku(), 0);
    EXPECT_LT(serwer.WyslanychBajtow(), 3 * SerwerKafelkow::KapanieBajtow) << "none dripped out";
}

// ---- A redirect stays on the tile server ----

struct Przekierowanie {
    const char* Nazwa;
    bool NaTenSamSerwer;
};
void PrintTo(const Przekierowanie& p, std::ostream* os) {
    *os << p.Nazwa;
}

class PrzekierowanieKafelka : public KafelkiSiecioweQt,
                              public ::testing::WithParamInterface<Przekierowanie> {};

TEST_P(PrzekierowanieKafelka, TylkoNaTenSamSerwer) {
    SerwerKafelkow serwer(SerwerKafelkow::Tryb::Przekierowuje, 1);
    SerwerKafelkow inny(SerwerKafelkow::Tryb::Odpowiada, 1); // another port: another origin
    serwer.PrzekierujDo((GetParam().NaTenSamSerwer ? serwer : inny).Szablon() + "?po=1");
    Zrodlo();
    const Kafelek k{12, 5, 6};
    Zadaj(serwer, {k});
    ASSERT_TRUE(Odpowiedziano(1));
    if (GetParam().NaTenSamSerwer) {
        EXPECT_EQ(odbiorca.Pobrane.count(k), 1u);
        EXPECT_EQ(serwer.Zapytania().size(), 2u);
    } else {
        EXPECT_EQ(odbiorca.Niedostepne, std::vector<Kafelek>{k});
        EXPECT_TRUE(inny.Zapytania().empty()) << "the other host is never asked";
    }
}

INSTANTIATE_TEST_SUITE_P(Cele, PrzekierowanieKafelka,
                         ::testing::Values(Przekierowanie{"InnyPort", false},
                                           Przekierowanie{"TenSamSerwer", true}),
                         [](const auto& p) { return std::string(p.param.Nazwa); });

} // namespace
} // namespace trasograf
