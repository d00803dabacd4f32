/*
 * Answers a setting from a map of overrides first and from the wrapped settings object otherwise.
 * Nadpisz fills the map; reads and writes both consult it through Nadpisany, so one entry changes
 * what is read and also blocks the write. An override is therefore never passed on to the wrapped
 * object.
 */
#include "cli/UstawieniaTerminala.h"

#include "app/stan/Ustawienia.h"

namespace trasograf::cli {

void UstawieniaTerminala::Nadpisz(const std::string& sekcja, const std::string& klucz,
                                  std::string wartosc) {
    nadpisane_[{sekcja, klucz}] = std::move(wartosc);
}

const std::string* UstawieniaTerminala::Nadpisany(const std::string& sekcja,
                                                  const std::string& klucz) const {
    // The pointer returned leads into the map: a later Nadpisz of the same key changes the text
    // behind it.
    const auto it = nadpisane_.find({sekcja, klucz});
    return it == nadpisane_.end() ? nullptr : &it->second;
}

std::string UstawieniaTerminala::CzytajTekst(const std::string& sekcja, const std::string& klucz,
                                             const std::string& domyslny) const {
    if (const std::string* w = Nadpisany(sekcja, klucz))
        return *w;
    return plik_.CzytajTekst(sekcja, klucz, domyslny);
}

int UstawieniaTerminala::CzytajLiczbe(const std::string& sekcja, const std::string& klucz,
                                      int domyslna) const {
    // Overrides are kept as text, so the number is converted anew at each read.
    if (const std::string* w = Nadpisany(sekcja, klucz))
        return LiczbaUstawienia(*w, domyslna);
    return plik_.CzytajLiczbe(sekcja, klucz, domyslna);
}

namespace {
// The window's own memory of recent routes and folders: a script's files do not enter it.
bool PamiecOkna(const std::string& sekcja) {
    return sekcja == klucze::SekcjaOstatnie || sekcja == klucze::SekcjaKatalogi;
}
} // namespace

void UstawieniaTerminala::PiszTekst(const std::string& sekcja, const std::string& klucz,
                                    const std::string& wartosc) {
    // A skipped write is silent: the caller gets no sign that the value was not passed on.
    if (!Nadpisany(sekcja, klucz) && !PamiecOkna(sekcja))
        plik_.PiszTekst(sekcja, klucz, wartosc);
}

void UstawieniaTerminala::PiszLiczbe(const std::string& sekcja, const std::string& klucz,
                                     int wartosc) {
    if (!Nadpisany(sekcja, klucz) && !PamiecOkna(sekcja))
        plik_.PiszLiczbe(sekcja, klucz, wartosc);
}

} // namespace trasograf::cli
