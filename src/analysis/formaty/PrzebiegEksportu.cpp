#include "analysis/formaty/PrzebiegEksportu.h"

namespace trasograf {

bool PrzebiegEksportu::UtworzDokument() {
    if (const KodIO kod = plik_.Utworz(cel_); kod != IO_OK) {
        postep_.Blad(kod);
        return false;
    }
    utworzony_ = true;
    return true;
}

bool PrzebiegEksportu::Zamknij() {
    bool caly = false;
    if (utworzony_) {
        // After a failed write the close fails too: that failure was told already.
        const KodIO kod = plik_.Zamknij();
        if (kod != IO_OK && !bladZapisu_)
            postep_.Blad(kod);
        caly = kod == IO_OK && !bladZapisu_;
        utworzony_ = false;
    }
    return przebieg_.Zamknij() && caly;
}

} // namespace trasograf
