#pragma once
// The progress bar and status line of the main window as the long passes report to them.

#include "analysis/Postep.h"
#include "app/Kontekst.h"

#include <cstdint>

namespace trasograf {

// The progress of a long pass on the main window: the bar is set for every record, the
// status bar repainted only when the percentage changes (about a hundred times a pass).
class PostepOkna : public IPostep {
public:
    explicit PostepOkna(Kontekst& k) : k_(k) {}
    void Start(const char* tekst) override;
    void Krok(std::int64_t i, std::int64_t n) override;
    void Koniec() override;
    void Blad(KodIO kod) override { k_.BladDostepu(kod); }

private:
    Kontekst& k_;
    int procent_ = -1;
};

} // namespace trasograf
