#pragma once
// User-visible texts shown by more than one handler.

#include <cstdint>
#include <string>

namespace trasograf::teksty {

inline constexpr const char* TytulAplikacji = "Trasograf";
inline constexpr const char* TytulUwaga = "Uwaga!";
inline constexpr const char* BladDostepu = "Błąd dostępu do pliku!";
inline constexpr const char* TrasaPojazdu = "Trasa pojazdu:";
inline constexpr const char* IloscPozycji = "Trasa pojazdu - ilość pozycji: ";
// The route table's caption for a route of `ilosc` positions; a download that did not
// complete says so.
inline std::string TytulTrasy(std::int64_t ilosc, bool kompletna = true) {
    return IloscPozycji + std::to_string(ilosc) + (kompletna ? ":" : " (dane niekompletne):");
}
// The name a download, recovered or not, is offered to be saved under.
inline constexpr const char* NazwaPoOdczycie = "trasa1.trs";
inline constexpr const char* BrakPolaczenia = "Brak połączenia!";
inline constexpr const char* LaczeZRejestratorem = "Łączę z rejestratorem ...";
inline constexpr const char* RejestratorPodlaczony = "Rejestrator podłączony";
inline constexpr const char* NiezapisanaTrasa =
    "Trasa wczytana z rejestratora nie została zapisana na dysku.\n\nCzy chcesz zapisać trasę?";
inline constexpr const char* BlednyFormatPliku = "Błędny format pliku "; // + path + "!"
inline constexpr const char* PlikDane = "dane.tmp";
inline constexpr const char* PlikDaneFiltr = "danefiltr.tmp";
inline constexpr const char* PlikImportu = "import.tmp"; // an imported route until it is whole
// A span of the archive shown as the view, and the same while the archive writes it.
inline constexpr const char* PlikArchiwum = "archiwum.tmp";
inline constexpr const char* PlikArchiwumCzytany = "archiwum-czytany.tmp";

} // namespace trasograf::teksty
