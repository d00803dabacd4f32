/*
 * Stores a small marker about a reading as a text file of key=value lines in the working
 * directory, and reads and removes it. ZapiszZnacznik and CzytajZnacznik share the key constants,
 * so a changed key also affects how files already on disk are read. CzytajZnacznik tells a missing
 * marker, which gives nothing, from an unreadable one, which still gives an object.
 */
#include "app/obliczenia/ZnacznikOdczytu.h"

#include "route/DataCzas.h"
#include "route/Liczby.h"
#include "route/PlikSystemowy.h"
#include "route/ZapisAtomowy.h"

#include <filesystem>
#include <sstream>

namespace trasograf {

namespace {
constexpr const char* KluczData = "Data=";
constexpr const char* KluczKompletny = "Kompletny=";
constexpr const char* KluczZapowiedziane = "Zapowiedziane=";

std::string Sciezka(const std::string& katalogRoboczy) {
    // Joined as they stand: no separator is put between the directory and the name.
    return katalogRoboczy + PlikZnacznika;
}
} // namespace

ZnacznikOdczytu ZnacznikZDaty(double dataCzas, bool kompletny, std::uint32_t zapowiedziane) {
    return {DataTekst(dataCzas) + ", godz. " + CzasTekst(dataCzas).substr(0, 5), kompletny,
            zapowiedziane};
}

void ZapiszZnacznik(const std::string& katalogRoboczy, const ZnacznikOdczytu& z) {
    const std::string tresc = std::string(KluczData) + z.Data + "\n" + KluczKompletny +
                              (z.Kompletny ? "1" : "0") + "\n" + KluczZapowiedziane +
                              std::to_string(z.Zapowiedziane) + "\n";
    (void)ZapiszAtomowo(Sciezka(katalogRoboczy), tresc);
}

std::optional<ZnacznikOdczytu> CzytajZnacznik(const std::string& katalogRoboczy) {
    std::error_code e;
    if (!std::filesystem::is_regular_file(dysk::Sciezka(Sciezka(katalogRoboczy)), e))
        return std::nullopt;
    // Fields the file does not give keep their initial values.
    ZnacznikOdczytu z;
    std::string tresc;
    (void)CzytajCalyPlik(Sciezka(katalogRoboczy), tresc); // one unreadable tells nothing more
    std::istringstream plik(tresc);
    // Unknown lines are passed over, and a repeated key takes its last value.
    for (std::string wiersz; std::getline(plik, wiersz);) {
        if (wiersz.rfind(KluczData, 0) == 0)
            z.Data = wiersz.substr(std::char_traits<char>::length(KluczData));
        else if (wiersz.rfind(KluczKompletny, 0) == 0)
            z.Kompletny = wiersz.substr(std::char_traits<char>::length(KluczKompletny)) == "1";
        else if (wiersz.rfind(KluczZapowiedziane, 0) == 0)
            z.Zapowiedziane =
                LiczbaPieciuCyfr(wiersz.substr(std::char_traits<char>::length(KluczZapowiedziane)))
                    .value_or(0);
    }
    return z;
}

void UsunZnacznik(const std::string& katalogRoboczy) {
    std::error_code e;
    // Failure goes to e, which is ignored, instead of being thrown; a missing file is no error.
    std::filesystem::remove(dysk::Sciezka(Sciezka(katalogRoboczy)), e);
}

} // namespace trasograf
