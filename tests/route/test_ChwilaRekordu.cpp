// The one reader of a record's date and time: the centuries, the parts it reads leniently and
// the fields it refuses; the archive's key takes only the usual form.

#include "route/ChwilaRekordu.h"
#include "route/PozycjeTestowe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace trasograf::testy {
namespace {

std::string Tekst(const std::optional<DataRekordu>& d) {
    return d ? std::to_string(d->Rok) + "-" + std::to_string(d->Miesiac) + "-" +
                   std::to_string(d->Dzien)
             : "brak";
}

std::string Tekst(int sekundy) {
    return sekundy >= 0 ? std::to_string(sekundy / 3600) + ":" + std::to_string(sekundy / 60 % 60) +
                              ":" + std::to_string(sekundy % 60)
                        : "brak";
}

TEST(CzytajDateRekordu, StuleciaIPolaNiebedaceData) {
    const struct {
        const char* Data;
        const char *ZDwochCyfr, *Dwutysieczne; // the date read with each century
    } tablica[] = {
        {"13/05/02", "2002-5-13", "2002-5-13"},
        {"01/01/89", "2089-1-1", "2089-1-1"},
        {"01/01/90", "1990-1-1", "2090-1-1"},
        {"31/12/99", "1999-12-31", "2099-12-31"},
        {"29/02/00", "2000-2-29", "2000-2-29"},
        {"29/02/96", "1996-2-29", "2096-2-29"},
        {"29/02/01", "brak", "brak"},
        {"31/04/02", "brak", "brak"},
        {"01/13/02", "brak", "brak"},
        {"00/01/02", "brak", "brak"},
        {"ab/01/02", "brak", "brak"},
        {"", "brak", "brak"},
        {"01/01", "brak", "brak"},
        // Each part is the two characters at its place read as a number; the separators are
        // not looked at, and a year of one digit gets the century before it.
        {" 1/01/02", "2002-1-1", "2002-1-1"},
        {"1./01/02", "2002-1-1", "2002-1-1"},
        {"01-01-02", "2002-1-1", "2002-1-1"},
        {"01/01/5", "205-1-1", "205-1-1"},
        {"1/01/02", "brak", "brak"},
    };
    for (const auto& c : tablica) {
        EXPECT_EQ(Tekst(CzytajDateRekordu(c.Data, StulecieRoku::ZDwochCyfr)), c.ZDwochCyfr)
            << '"' << c.Data << '"';
        EXPECT_EQ(Tekst(CzytajDateRekordu(c.Data, StulecieRoku::Dwutysieczne)), c.Dwutysieczne)
            << '"' << c.Data << '"';
    }
}

TEST(CzytajGodzineRekordu, ZwyklaPostacIInneTeksty) {
    const struct {
        const char* Godzina;
        const char* Wynik;
        bool Zwykla; // read by the fast path alone
    } tablica[] = {
        {"08:15:30", "8:15:30", true},
        {"00:00:00", "0:0:0", true},
        {"23:59:59", "23:59:59", true},
        {"12.30.15", "12:30:15", true},
        {"24:00:00", "brak", false},
        {"23:60:00", "brak", false},
        {"23:59:60", "brak", false},
        {" 8:15:30", "8:15:30", false},
        {"08:15:3x", "brak", false},
        {"8:15:30", "brak", false},
        {"", "brak", false},
    };
    for (const auto& c : tablica) {
        EXPECT_EQ(Tekst(CzytajGodzineRekordu(c.Godzina)), c.Wynik) << '"' << c.Godzina << '"';
        EXPECT_EQ(GodzinaZwykla(c.Godzina) >= 0, c.Zwykla) << '"' << c.Godzina << '"';
    }
}

TEST(ChwilaRekordu, TylkoZwyklaPostacZeStuleciemPlikow) {
    const struct {
        const char *Data, *Godzina;
        std::optional<std::int64_t> Chwila;
    } tablica[] = {
        {"13/05/02", "08:15:30", 20020513081530}, {"31/12/99", "23:59:59", 19991231235959},
        {"29/02/00", "00:00:00", 20000229000000}, {"29/02/01", "00:00:00", std::nullopt},
        {"13/05/02", "24:00:00", std::nullopt},   {" 1/05/02", "08:15:30", std::nullopt},
        {"13-05-02", "08:15:30", std::nullopt},   {"13/05/02", "08.15.30", std::nullopt},
        {"13/05/02", " 8:15:30", std::nullopt},
    };
    for (const auto& c : tablica)
        EXPECT_EQ(ChwilaRekordu(Pozycja(c.Data, c.Godzina, "5213.4567N", "1902.0000E", "50")),
                  c.Chwila)
            << c.Data << " " << c.Godzina;
}

} // namespace
} // namespace trasograf::testy
