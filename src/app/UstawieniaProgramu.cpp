/*
 * Checks the fuel and database fields of the settings dialog, turns the chosen offset into a time
 * zone and its texts, and moves the settings between the ini file and the shared copy in the
 * context. The settings command ties these together: it loads the file, lets the dialog edit the
 * shared copy, saves it and then passes on what changed. Loading and saving both read the file
 * again first, so a load replaces unsaved values in the shared copy. The database section is
 * compared key by key with the file, which has to be loaded before that comparison.
 */
#include "app/UstawieniaProgramu.h"

#include "app/stan/Teksty.h"
#include "route/Liczby.h"

namespace trasograf {

namespace {
constexpr std::array<const char*, 4> NazwyPortow = {"COM1", "COM2", "COM3", "COM4"};

// Guards a list index in both directions, on reading and on writing: with 5 entries, 4 stays 4,
// while 5 and -7 both become -1, meaning nothing is selected.
int PozycjaListy(int pozycja, std::size_t dlugosc) {
    return pozycja >= 0 && pozycja < static_cast<int>(dlugosc) ? pozycja : -1;
}
} // namespace

// Both fields are checked even when the first fails, so the caller can report two errors at once;
// an empty result means both passed. A norm of exactly 1 passes and 0.5 does not; a price of 0
// fails.
std::vector<BladPaliwa> SprawdzPaliwo(std::string_view norma, std::string_view cena) {
    std::vector<BladPaliwa> bledy;
    const auto n = LiczbaDziesietnaPelnaPojedyncza(norma);
    if (!n || *n < 1.0f)
        bledy.push_back({PolePaliwa::Norma, BlednaNorma});
    const auto c = LiczbaDziesietnaPelnaPojedyncza(cena);
    if (!c || !(*c > 0.0f))
        bledy.push_back({PolePaliwa::Cena, BlednaCena});
    return bledy;
}

std::optional<int> PortBazy(std::string_view tekst) {
    const auto n = LiczbaScisle(tekst);
    // The range is tested before the narrowing to int, so an oversized number is refused instead
    // of being cut down to a valid-looking port. 65535 passes, 0 and 65536 do not.
    if (!n || *n < 1 || *n > 65535)
        return std::nullopt;
    return static_cast<int>(*n);
}

const char* SprawdzBaze(const UstawieniaBazy& b) {
    return b.NaSerwerze && !PortBazy(b.Port) ? BlednyPortBazy : nullptr;
}

UstawieniaBazy CzytajBaze(const IPlikUstawien& ini) {
    UstawieniaBazy b;
    // Only the exact PostgreSQL keyword selects the server; any other text in the key reads as the
    // SQLite file.
    b.NaSerwerze = ini.CzytajTekst(klucze::SekcjaBaza, klucze::RodzajBazy, klucze::RodzajSqlite) ==
                   klucze::RodzajPostgresql;
    b.Serwer = ini.CzytajTekst(klucze::SekcjaBaza, klucze::SerwerBazy, "");
    // Read as a number and kept as text, so the port here is always in plain decimal form, which
    // PiszBaze relies on when it compares.
    b.Port = std::to_string(
        ini.CzytajLiczbe(klucze::SekcjaBaza, klucze::PortBazy, klucze::DomyslnyPortBazy));
    b.Nazwa = ini.CzytajTekst(klucze::SekcjaBaza, klucze::NazwaBazy, klucze::DomyslnaNazwaBazy);
    b.Uzytkownik = ini.CzytajTekst(klucze::SekcjaBaza, klucze::UzytkownikBazy, "");
    return b;
}

void PiszBaze(IPlikUstawien& ini, const UstawieniaBazy& b) {
    // Missing keys come back as their defaults, so a value equal to the default is not written
    // into a file that lacks the key.
    const UstawieniaBazy wPliku = CzytajBaze(ini);
    if (b.NaSerwerze != wPliku.NaSerwerze)
        ini.PiszTekst(klucze::SekcjaBaza, klucze::RodzajBazy,
                      b.NaSerwerze ? klucze::RodzajPostgresql : klucze::RodzajSqlite);
    const auto tekst = [&](const char* klucz, const std::string& nowy, const std::string& stary) {
        if (nowy != stary)
            ini.PiszTekst(klucze::SekcjaBaza, klucz, nowy);
    };
    tekst(klucze::SerwerBazy, b.Serwer, wPliku.Serwer);
    tekst(klucze::NazwaBazy, b.Nazwa, wPliku.Nazwa);
    tekst(klucze::UzytkownikBazy, b.Uzytkownik, wPliku.Uzytkownik);
    // The typed port is compared after a round trip through a number: "05432" against a stored
    // 5432 counts as unchanged and writes nothing.
    if (const auto port = PortBazy(b.Port); port && std::to_string(*port) != wPliku.Port)
        ini.PiszLiczbe(klucze::SekcjaBaza, klucze::PortBazy, *port);
}

Paliwo PaliwoDoObliczen(const Ustawienia& u) {
    return {LiczbaDziesietnaPelna(u.NormaZuzPaliwa), LiczbaDziesietnaPelna(u.CenaPaliwa)};
}

std::string TekstPaneluUTC(const Ustawienia& u) {
    if (u.Offset.StrefaSystemu())
        return "Strefa systemu"; // the list's text is wider than the panel
    return "UTC: " + u.Offset.Etykieta();
}

std::optional<StrefaCzasu> StrefaOffsetu(const Ustawienia& u, const IZasadyStrefy& systemu) {
    if (u.Offset.StrefaSystemu())
        return StrefaCzasu(systemu);
    if (const auto godziny = u.Offset.Godziny())
        return StrefaCzasu(*godziny);
    return std::nullopt;
}

std::string OpisCzasow(const Ustawienia& u) {
    if (u.Offset.StrefaSystemu())
        return u.Offset.Etykieta();
    // Without a selection the text falls back to an offset of 0 hours, the same fallback
    // StrefaUstawien uses for the zone.
    return "UTC " + (u.Offset.Wybrany() ? u.Offset : OffsetUTC::ZGodzin(0)).Etykieta();
}

StrefaCzasu UstawieniaProgramu::StrefaUstawien() {
    CzytajUstawienia();
    return StrefaOffsetu(k_.Ustaw, k_.Zegar.StrefaSystemu()).value_or(StrefaCzasu(0));
}

void UstawieniaProgramu::CzytajUstawienia() {
    IPlikUstawien& ini = k_.PlikUstawien;
    Ustawienia& u = k_.Ustaw;
    ini.Wczytaj();
    const std::string port =
        ini.CzytajTekst(klucze::SekcjaPolaczenie, klucze::Port, klucze::DomyslnyPort);
    for (int n = 1; n <= 4; ++n) {
        // The name must match exactly: "COM3" gives 3, while a name outside the four leaves the
        // port number already in memory untouched.
        if (port != NazwyPortow[static_cast<std::size_t>(n - 1)])
            continue;
        u.Port = n;
        if (!k_.Port.Otwarty())
            k_.Port.UstawNumer(n);
    }
    u.CzasInterwal = PozycjaListy(ini.CzytajLiczbe(klucze::SekcjaRejestrator, klucze::CzasInterwal,
                                                   klucze::DomyslnyCzasInterwal),
                                  ListaOkresow.size());
    // An offset off the list reads as the default: with none selected a download would
    // refuse every record for want of the hours to add.
    u.Offset = OffsetUTC::ZPozycji(ini.CzytajLiczbe(klucze::SekcjaRejestrator, klucze::OffsetUTC,
                                                    klucze::DomyslnyOffsetUTC.Pozycja()));
    if (!u.Offset.Wybrany())
        u.Offset = klucze::DomyslnyOffsetUTC;
    u.NormaZuzPaliwa =
        ini.CzytajTekst(klucze::SekcjaRaport, klucze::NormaZuzPaliwa, klucze::DomyslnaNorma);
    u.CenaPaliwa = ini.CzytajTekst(klucze::SekcjaRaport, klucze::CenaPaliwa, klucze::DomyslnaCena);
    for (int n = 1; n <= 4; ++n)
        u.Urzadzenia[static_cast<std::size_t>(n - 1)] =
            ini.CzytajTekst(klucze::SekcjaPolaczenie, klucze::Urzadzenie(n), {});
    u.Baza = CzytajBaze(ini);
}

bool UstawieniaProgramu::ZapiszUstawienia() {
    IPlikUstawien& ini = k_.PlikUstawien;
    const Ustawienia& u = k_.Ustaw;
    // Read again, so that keys written by someone else meanwhile survive too.
    ini.Wczytaj();
    // A port number outside 1 to 4 has no name in the table, so the key in the file keeps its
    // value.
    if (u.Port >= 1 && u.Port <= 4)
        ini.PiszTekst(klucze::SekcjaPolaczenie, klucze::Port,
                      NazwyPortow[static_cast<std::size_t>(u.Port - 1)]);
    ini.PiszLiczbe(klucze::SekcjaRejestrator, klucze::CzasInterwal,
                   PozycjaListy(u.CzasInterwal, ListaOkresow.size()));
    ini.PiszLiczbe(klucze::SekcjaRejestrator, klucze::OffsetUTC, u.Offset.Pozycja());
    ini.PiszTekst(klucze::SekcjaRaport, klucze::NormaZuzPaliwa, u.NormaZuzPaliwa);
    ini.PiszTekst(klucze::SekcjaRaport, klucze::CenaPaliwa, u.CenaPaliwa);
    // Only a changed mapping is written: a file that never named a device stays without one.
    for (int n = 1; n <= 4; ++n) {
        const std::string& urzadzenie = u.Urzadzenia[static_cast<std::size_t>(n - 1)];
        // A missing key reads as empty text and so equals an empty mapping. Clearing a mapping
        // that the file does name is a difference, and the empty text is written.
        if (ini.CzytajTekst(klucze::SekcjaPolaczenie, klucze::Urzadzenie(n), {}) != urzadzenie)
            ini.PiszTekst(klucze::SekcjaPolaczenie, klucze::Urzadzenie(n), urzadzenie);
    }
    PiszBaze(ini, u.Baza);
    std::string blad;
    if (ini.Zapisz(blad))
        return true;
    k_.Okno.Komunikat(teksty::TytulAplikacji, blad, Ikona::Blad, Przyciski::OK);
    return false;
}

int PozycjaOkresuRejestratora(std::string_view kod) {
    const auto wartosc = LiczbaScisle(kod);
    // Leaving here matters for the loop below: two empty optionals compare equal, so an unreadable
    // code could otherwise match an unreadable list entry.
    if (!wartosc)
        return -1;
    // Codes are compared as numbers, not as text, so "006" finds the entry whose code is "6".
    for (std::size_t i = 0; i < ListaOkresow.size(); ++i)
        if (LiczbaScisle(ListaOkresow[i].Kod) == wartosc)
            return static_cast<int>(i);
    return -1;
}

void UstawieniaProgramu::UstawieniaMnClick() {
    CzytajUstawienia();
    // OK sends the interval to a connected recorder: the dialog starts from the recorder's
    // own, so that changing only the fuel price does not reprogram it from the file.
    const int okresZPliku = k_.Ustaw.CzasInterwal;
    if (k_.Rejestrator.Polaczony)
        k_.Ustaw.CzasInterwal = PozycjaOkresuRejestratora(k_.Rejestrator.KodOkresu);
    // A missing dialog is treated like a cancelled one. The interval borrowed from the recorder is
    // then put back to the file's, so it does not linger in the shared settings.
    if (!k_.Okna.Ustawienia || !k_.Okna.Ustawienia->Pokaz(k_.Ustaw)) {
        k_.Ustaw.CzasInterwal = okresZPliku;
        return;
    }
    // Has to be taken before saving, because ZapiszUstawienia changes the same file object and the
    // old section could no longer be compared.
    const UstawieniaBazy bazaPrzed = CzytajBaze(k_.PlikUstawien);
    if (!ZapiszUstawienia())
        return;
    // Both sides come from the file object, not from the dialog, so a port text that PiszBaze
    // declined to write does not count as a change. The callback may be unset, and calling an
    // empty std::function would throw.
    if (CzytajBaze(k_.PlikUstawien) != bazaPrzed && BazaZmieniona)
        BazaZmieniona();
    if (!k_.Rejestrator.Polaczony)
        return;
    // The interval goes to the recorder even when it did not change.
    k_.Rejestrator.Stan.Przejdz(StanLacza::NowyOkres);
    // Started after the state change, so the timer's next tick already finds the link in the
    // new-interval state.
    k_.Timery.TimerPytanie.Start();
    k_.Okno.UstawPanel(PanelUTC, TekstPaneluUTC(k_.Ustaw));
}

} // namespace trasograf
