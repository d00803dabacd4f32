#pragma once
// The readers behind ImportujTrase: each takes the file from its first piece on and hands its
// points to the record writer.

#include "analysis/formaty/Import.h"
#include "analysis/formaty/PlikWejsciowy.h"

namespace trasograf {

// Progress of a reader: the bytes of the file read so far.
class PostepCzytania {
public:
    PostepCzytania(PlikWejsciowy& plik, IPostep& postep) : plik_(plik), postep_(postep) {}
    // After each piece of the file; false when the user has stopped the import.
    [[nodiscard]] bool Krok() {
        const std::int64_t n =
            plik_.Rozmiar() > plik_.Przeczytane() ? plik_.Rozmiar() : plik_.Przeczytane();
        postep_.Krok(plik_.Przeczytane(), n > 0 ? n : 1);
        return !postep_.Przerwany();
    }
    void Blad(KodIO kod) { postep_.Blad(kod); }

private:
    PlikWejsciowy& plik_;
    IPostep& postep_;
};

// A GPX or KML document; sets Format, and Blad (with Linia and Opis for bad syntax).
void CzytajXml(PlikWejsciowy& plik, ZapisPunktow& zapis, PostepCzytania& postep, WynikImportu& w);

// An NMEA 0183 log; sets Format, and Blad (with Linia for a bad line).
void CzytajNmea(PlikWejsciowy& plik, ZapisPunktow& zapis, PostepCzytania& postep, WynikImportu& w);

} // namespace trasograf
