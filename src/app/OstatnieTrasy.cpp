/*
 * Stores the recent routes as numbered entries, newest first, and one start folder per kind of
 * dialog, in the settings file. Adding or removing a route rebuilds the whole list, writes back
 * all its slots and hands the same list to the window's menu. Reading skips empty and repeated
 * entries, so the list in memory has no gaps even when the stored one has.
 */
#include "app/OstatnieTrasy.h"

#include "route/PlikSystemowy.h"

#include <algorithm>
#include <filesystem>

namespace trasograf {

namespace {
// Slots count from 0 in the code and from 1 in the file: i = 0 gives the key ending in 1, i = 4
// the key ending in 5.
std::string KluczOstatniej(std::size_t i) {
    return klucze::PlikOstatni + std::to_string(i + 1);
}

const char* KluczKatalogu(RodzajPliku rodzaj) {
    switch (rodzaj) {
    case RodzajPliku::Trasa:
        return klucze::KatalogTras;
    case RodzajPliku::Eksport:
        return klucze::KatalogEksportu;
    case RodzajPliku::Import:
        return klucze::KatalogImportu;
    }
    // Reached only by a value outside the enumeration; the switch covers the named kinds.
    return klucze::KatalogTras;
}

std::string Folder(const std::string& plik) {
    return dysk::Tekst(dysk::Sciezka(plik).parent_path());
}

// The file is read again first and written at once, so that what another copy of the
// program wrote meanwhile survives. A settings file that cannot be written costs only the
// memory of this choice: no message for a convenience.
void Zapisz(IPlikUstawien& ini) {
    std::string blad;
    (void)ini.Zapisz(blad);
}

void PiszListe(IPlikUstawien& ini, const std::vector<std::string>& lista) {
    // Unused slots are written as empty text. When a removal leaves 3 routes, slots 4 and 5 are
    // blanked; otherwise their old entries would come back at the next read.
    for (std::size_t i = 0; i < LiczbaOstatnichTras; ++i)
        ini.PiszTekst(klucze::SekcjaOstatnie, KluczOstatniej(i), i < lista.size() ? lista[i] : "");
}
} // namespace

std::vector<std::string> CzytajOstatnieTrasy(IPlikUstawien& ini) {
    std::vector<std::string> lista;
    for (std::size_t i = 0; i < LiczbaOstatnichTras; ++i) {
        std::string p = ini.CzytajTekst(klucze::SekcjaOstatnie, KluczOstatniej(i), "");
        if (!p.empty() && std::find(lista.begin(), lista.end(), p) == lista.end())
            lista.push_back(std::move(p));
    }
    return lista;
}

void PokazOstatnieTrasy(Kontekst& k) {
    k.PlikUstawien.Wczytaj();
    k.Okno.UstawOstatnieTrasy(CzytajOstatnieTrasy(k.PlikUstawien));
}

void DodajOstatniaTrase(Kontekst& k, const std::string& sciezka) {
    IPlikUstawien& ini = k.PlikUstawien;
    ini.Wczytaj();
    std::vector<std::string> lista = CzytajOstatnieTrasy(ini);
    // Erased before it goes in front, so a route opened again moves to the top instead of filling
    // two slots.
    std::erase(lista, sciezka);
    lista.insert(lista.begin(), sciezka);
    if (lista.size() > LiczbaOstatnichTras)
        lista.resize(LiczbaOstatnichTras);
    PiszListe(ini, lista);
    // A bare file name has no parent folder; the folder remembered before then stays.
    if (const std::string folder = Folder(sciezka); !folder.empty())
        ini.PiszTekst(klucze::SekcjaKatalogi, klucze::KatalogTras, folder);
    Zapisz(ini);
    k.Okno.UstawOstatnieTrasy(lista);
}

void UsunOstatniaTrase(Kontekst& k, const std::string& sciezka) {
    IPlikUstawien& ini = k.PlikUstawien;
    ini.Wczytaj();
    std::vector<std::string> lista = CzytajOstatnieTrasy(ini);
    std::erase(lista, sciezka);
    PiszListe(ini, lista);
    Zapisz(ini);
    k.Okno.UstawOstatnieTrasy(lista);
}

std::string KatalogDialogu(Kontekst& k, RodzajPliku rodzaj) {
    k.PlikUstawien.Wczytaj();
    return k.PlikUstawien.CzytajTekst(klucze::SekcjaKatalogi, KluczKatalogu(rodzaj), "");
}

void ZapamietajKatalog(Kontekst& k, RodzajPliku rodzaj, const std::string& plik) {
    const std::string folder = Folder(plik);
    if (folder.empty())
        return;
    IPlikUstawien& ini = k.PlikUstawien;
    ini.Wczytaj();
    ini.PiszTekst(klucze::SekcjaKatalogi, KluczKatalogu(rodzaj), folder);
    Zapisz(ini);
}

} // namespace trasograf
