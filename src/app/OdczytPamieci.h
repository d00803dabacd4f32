#pragma once
// The memory download.

#include "app/RaportOdczytu.h"
#include "app/WidokTrasy.h"
#include "link/DekoderRekordu.h"
#include "link/RamkaBloku.h"
#include "route/PlikRekordow.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace trasograf {

class OdczytPamieci {
public:
    OdczytPamieci(Kontekst& k, WidokTrasy& widok) : k_(k), widok_(widok) {}

    void WczytajDaneMnClick();
    // Takes the bytes of one port event; returns how many it took (the rest follow the download).
    std::size_t Bajty(std::string_view bajty);
    void DataTimeOutTmrTimer();
    void ZakonczOdczyt();
    void ZamknijPlik();
    // "ERROR" from the recorder while the download runs: end it as incomplete.
    void PrzerwijBledem();
    // The user stops the running download (Esc, "Przerwij odczyt"): it ends as incomplete
    // with the confirmed records, and the link is closed.
    void PrzerwijOdczytMnClick();
    // How the download asks for the link drop when it meets "ERROR" between blocks.
    void UstawZerwanieLacza(std::function<void()> zerwij) { zerwijLacze_ = std::move(zerwij); }
    // What follows a download that ended complete (its file named), once it is shown.
    void UstawPoOdczycie(std::function<void(const std::string&)> dalej) {
        poOdczycie_ = std::move(dalej);
    }

    // For tests and the status line.
    const RamkaBloku& Ramka() const { return ramka_; }
    std::uint32_t Zapisane() const { return zapisane_; }
    int LiczbaCiszy() const { return cisze_; }
    bool Niekompletne() const { return niekompletne_; }
    // The report of the last download that ended; null before.
    const RaportOdczytu* OstatniRaport() const { return raport_.Raport(); }

private:
    void Odpowiedz(std::uint8_t bajt); // ACK or NAK to the block just checked
    void Rekord();
    void SprawdzonyBlok(ZdarzenieRamki z);
    void BladZapisu(KodIO kod);
    void Rezygnacja(KoniecOdczytu przyczyna, const char* komunikat);
    // A message box is synchronous and stays open as long as the user leaves it: the time it
    // is open is left out of the download's time in its report.
    void PozaPomiarem(const std::function<void()>& komunikat);
    void BladDostepu(KodIO kod);

    Kontekst& k_;
    WidokTrasy& widok_;
    std::function<void()> zerwijLacze_;
    std::function<void(const std::string&)> poOdczycie_;
    PlikRekordow plik_;
    RamkaBloku ramka_;
    DekoderRekordu dekoder_;
    LicznikOdczytu raport_;
    std::uint32_t zapisane_ = 0;
    int cisze_ = 0;          // time-outs so far in this download
    int odmowy_ = 0;         // refusals of the current block in a row
    double dataOdczytu_ = 0; // when it started, for the marker
    bool niekompletne_ = false;
    bool trwa_ = false;       // between the start and the end step
    bool bladZapisu_ = false; // the download file refused a record; reported once
};

} // namespace trasograf
