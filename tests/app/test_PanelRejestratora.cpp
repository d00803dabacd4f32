// The recorder status panel: texts for every interval the settings offer, the gauge, and the
// values a recorder outside the protocol may report.

#include "app/PanelRejestratora.h"

#include <gtest/gtest.h>

namespace trasograf {
namespace {

// Feeds tables of recorder values to the functions that compute the status panel and compares
// texts and numbers; no window or shared state is involved. The inputs are strings, because a
// recorder sends its interval code and counts as text that may be padded, empty or not a number. A
// code counts steps of 10 seconds, and distances take one minute as one kilometre, so code "6" is
// 60 s and 1 km. Range is capacity times that distance, and time to full is the free positions
// times the interval.
TEST(PanelRejestratora, TekstyKazdegoOkresuZListy) {
    struct Wiersz {
        const char* Kod;
        const char* CzasIntr;
        const char* SrOkresRej;
    };
    // Code "3" is 30 s and 3/6 = 0.5 km. Distances are rounded to three places without trailing
    // zeros, so 1/6 gives 0.167. Times of a minute or more are cut to whole minutes: "9" is 90 s
    // and shows 1 min., while its distance keeps the half, 1.5 km.
    const Wiersz tabela[] = {
        {"1", "10 sekund", "co 0.167 km"}, {"2", "20 sekund", "co 0.333 km"},
        {"3", "30 sekund", "co 0.5 km"},   {"4", "40 sekund", "co 0.667 km"},
        {"5", "50 sekund", "co 0.833 km"}, {"6", "1 min.", "co 1 km"},
        {"12", "2 min.", "co 2 km"},       {"18", "3 min.", "co 3 km"},
        {"24", "4 min.", "co 4 km"},       {"30", "5 min.", "co 5 km"},
        {"36", "6 min.", "co 6 km"},       {"42", "7 min.", "co 7 km"},
        {"48", "8 min.", "co 8 km"},       {"54", "9 min.", "co 9 km"},
        {"60", "10 min.", "co 10 km"},     {"90", "15 min.", "co 15 km"},
        {"120", "20 min.", "co 20 km"},    {"180", "30 min.", "co 30 km"},
        {"9", "1 min.", "co 1.5 km"}, // not offered by the settings, still computed
    };
    for (const Wiersz& w : tabela) {
        const TekstyPanelu t = ObliczPanel(w.Kod, "16000", "00123");
        EXPECT_EQ(t.CzasIntr, w.CzasIntr) << w.Kod;
        EXPECT_EQ(t.SrOkresRej, w.SrOkresRej) << w.Kod;
    }
}

TEST(PanelRejestratora, ZasiegIWskaznik) {
    struct Wiersz {
        const char* Kod;
        const char* Pojemnosc;
        const char* Zajeta;
        const char* SrZas;
        int Wskaznik;
    };
    // The gauge is the free share in percent, rounded: 15877 of 16000 is 99.23 and gives 99, while
    // 15960 of 16000 is 99.75 and gives 100. It stops at 0 when more is stored than fits. The code
    // in the last row is too long for a 64-bit integer, and the range must still come out as a
    // bounded number.
    const Wiersz tabela[] = {
        {"6", "16000", "00123", "16000 km", 99}, // 99.23
        {"6", "16000", "08000", "16000 km", 50},
        {"6", "16000", "16000", "16000 km", 0},
        {"1", "600", "0", "100 km", 100},
        {"3", "600", "0", "300 km", 100},
        {"6", "600", "0", "600 km", 100},
        {"9", "600", "0", "900 km", 100},
        {"6", "16000", "00040", "16000 km", 100}, // 99.75
        {"6", "00000", "00000", "0 km", 0},       // capacity 0
        {"6", "abcde", "00010", "0 km", 0},       // capacity not a number
        {"6", "", "", "0 km", 0},
        {"6", "100", "200", "100 km", 0}, // more stored than it holds
        {"99999999999999999999", "99999", "0", "1000000000000000 km", 100},
    };
    for (const Wiersz& w : tabela) {
        const TekstyPanelu t = ObliczPanel(w.Kod, w.Pojemnosc, w.Zajeta);
        EXPECT_EQ(t.SrZas, w.SrZas) << w.Kod << " " << w.Pojemnosc << " " << w.Zajeta;
        EXPECT_EQ(t.Wskaznik, w.Wskaznik) << w.Kod << " " << w.Pojemnosc << " " << w.Zajeta;
    }
}

TEST(PanelRejestratora, TekstyPamieciBezZmian) {
    const TekstyPanelu t = ObliczPanel("6", "16000", "00123");
    EXPECT_EQ(t.PojPam, "16000 pozycji");
    EXPECT_EQ(t.ZajPam, "00123 pozycji");
    // The memory texts repeat the recorder's digits with their leading zeros. PamiecPusta is
    // computed from the number, and a count that cannot be read also counts as empty.
    EXPECT_FALSE(t.PamiecPusta);
    EXPECT_TRUE(ObliczPanel("6", "16000", "00000").PamiecPusta);
    EXPECT_TRUE(ObliczPanel("6", "16000", "xyz").PamiecPusta);
}

// The numbers behind the panel and when the memory will be full at the interval reported.
TEST(PanelRejestratora, LiczbyIZapelnieniePamieci) {
    struct Wiersz {
        const char* Kod;
        const char* Pojemnosc;
        const char* Zajeta;
        std::int64_t OkresSekund;
        double OdcinekKm;
        std::int64_t ZasiegKm;
        // No value means the interval is unknown, while 0 means the memory is full;
        // ZapelnienieTekst has a different sentence for each.
        std::optional<std::int64_t> DoZapelnienia;
        const char* Tekst;
    };
    // First row: 16000 - 123 = 15877 free, times 60 s is 952620 s. The text changes from minutes
    // to hours at 3600 s, so 59 free positions at 60 s give 59 min. and 60 give 1 godz. A
    // remainder of 10 s is shown as 1 min., not as 0.
    const Wiersz tabela[] = {
        {"6", "16000", "00123", 60, 1, 16000, 952620,
         "Pamięć zapełni się po ok. 265 godz. jazdy"}, // 264.6 h
        {"2", "600", "0", 20, 0.333, 200, 12000, "Pamięć zapełni się po ok. 3 godz. jazdy"},
        {"6", "100", "41", 60, 1, 100, 3540, "Pamięć zapełni się po ok. 59 min. jazdy"},
        {"6", "100", "40", 60, 1, 100, 3600, "Pamięć zapełni się po ok. 1 godz. jazdy"},
        {"1", "100", "99", 10, 0.167, 17, 10, "Pamięć zapełni się po ok. 1 min. jazdy"},
        {"180", "65535", "0", 1800, 30, 1966050, 117963000,
         "Pamięć zapełni się po ok. 32768 godz. jazdy"}, // 32767.5 h, halves to even
        {"6", "16000", "16000", 60, 1, 16000, 0, "Pamięć jest pełna"},
        {"6", "100", "200", 60, 1, 100, 0, "Pamięć jest pełna"}, // more stored than it holds
        {"0", "16000", "0", 0, 0, 0, std::nullopt,
         "Okres rejestracji nieznany: nie wiadomo, kiedy pamięć się zapełni"},
        {"", "16000", "0", 0, 0, 0, std::nullopt,
         "Okres rejestracji nieznany: nie wiadomo, kiedy pamięć się zapełni"},
    };
    for (const Wiersz& w : tabela) {
        const TekstyPanelu t = ObliczPanel(w.Kod, w.Pojemnosc, w.Zajeta);
        EXPECT_EQ(t.OkresSekund, w.OkresSekund) << w.Kod << " " << w.Zajeta;
        // OdcinekKm is already rounded to three places, which is why a literal such as 0.333 can
        // be compared with it.
        EXPECT_DOUBLE_EQ(t.OdcinekKm, w.OdcinekKm) << w.Kod;
        EXPECT_EQ(t.ZasiegKm, w.ZasiegKm) << w.Kod << " " << t.SrZas;
        EXPECT_EQ(t.SekundyDoZapelnienia, w.DoZapelnienia) << w.Kod << " " << w.Zajeta;
        EXPECT_EQ(ZapelnienieTekst(t.SekundyDoZapelnienia), w.Tekst) << w.Kod << " " << w.Zajeta;
    }
}

} // namespace
} // namespace trasograf

namespace trasograf {
namespace {

TEST(PanelRejestratora, PrognozaPamieci) {
    struct Wiersz {
        const char *Kod, *Pojemnosc, *Zajeta, *Prognoza;
    };
    // The unit is chosen after rounding to minutes: 119 free at 30 s is 3570 s, or 59.5 min, which
    // rounds to 60 and reads 1 godz.; 118 free is 3540 s and stays at 59 min. Unlike
    // ZapelnienieTekst, this function returns an empty text when the interval, the capacity or the
    // stored count is unusable.
    const Wiersz tabela[] = {
        // 13320 free at 10 s: 133200 s.
        {"1", "16000", "02680", "Pamięć zapełni się po ok. 37 godz. jazdy"},
        {"6", "16000", "00123", "Pamięć zapełni się po ok. 265 godz. jazdy"}, // 264.6 h
        {"180", "16000", "00000", "Pamięć zapełni się po ok. 8000 godz. jazdy"},
        {"1", "900", "0", "Pamięć zapełni się po ok. 2 godz. jazdy"},     // 2.5 h, halves to even
        {"1", "1260", "0", "Pamięć zapełni się po ok. 4 godz. jazdy"},    // 3.5 h
        {"3", "600", "00480", "Pamięć zapełni się po ok. 1 godz. jazdy"}, // 3600 s
        {"3", "600", "00481", "Pamięć zapełni się po ok. 1 godz. jazdy"}, // 59.5 min is 60
        {"3", "600", "00482", "Pamięć zapełni się po ok. 59 min. jazdy"},
        {"1", "600", "00595", "Pamięć zapełni się po ok. 1 min. jazdy"}, // 50 s
        {"1", "600", "00599", "Pamięć zapełni się po ok. 1 min. jazdy"}, // 10 s
        {"6", "16000", "16000", "Pamięć rejestratora jest pełna."},
        {"6", "100", "200", "Pamięć rejestratora jest pełna."},
        {"", "16000", "00123", ""},
        {"0", "16000", "00123", ""},
        {"6", "00000", "00000", ""},
        {"6", "abcde", "00010", ""},
        {"6", "16000", "", ""},
    };
    for (const Wiersz& w : tabela)
        EXPECT_EQ(PrognozaPamieci(w.Kod, w.Pojemnosc, w.Zajeta), w.Prognoza)
            << w.Kod << " " << w.Pojemnosc << " " << w.Zajeta;
}

TEST(PanelRejestratora, PodpowiedzWskaznika) {
    // The hint joins two lines. Without a known interval only the count of free positions remains,
    // with no line break after it, and with a capacity of 0 the whole hint is empty.
    EXPECT_EQ(ObliczPanel("6", "16000", "00123").PodpowiedzWskaznika,
              "Wolne: 15877 z 16000 pozycji\nPamięć zapełni się po ok. 265 godz. jazdy");
    EXPECT_EQ(ObliczPanel("", "600", "00600").PodpowiedzWskaznika, "Wolne: 0 z 600 pozycji");
    EXPECT_EQ(ObliczPanel("6", "00000", "0").PodpowiedzWskaznika, "");
}

} // namespace
} // namespace trasograf
