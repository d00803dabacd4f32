#pragma once
// The progress bar and status line of the main window as the long passes report to them.

#include "analysis/Postep.h"
#include "app/stan/Kontekst.h"

#include <cstdint>
#include <optional>

namespace trasograf {

// The progress of a long pass on the main window: the bar is set for every record, the
// status bar repainted only when the percentage changes (about a hundred times a pass).
class PostepOkna : public IPostep {
public:
    explicit PostepOkna(Kontekst& k) : k_(k) {}
    // A pass the user can stop: `stop` is offered while it runs, and the window takes the
    // user's input whenever the percentage changes; its handler sets `przerwany`.
    PostepOkna(Kontekst& k, Kontrolka stop, const bool& przerwany)
        : k_(k), stop_(stop), przerwany_(&przerwany) {}
    void Start(const char* tekst) override;
    void Krok(std::int64_t i, std::int64_t n) override;
    void Koniec() override;
    void Blad(KodIO kod) override { k_.BladDostepu(kod); }
    bool Przerwany() const override { return przerwany_ && *przerwany_; }

private:
    Kontekst& k_;
    int procent_ = -1;
    std::optional<Kontrolka> stop_;
    const bool* przerwany_ = nullptr;
};

} // namespace trasograf
