#pragma once
// The main window as a test holds it: built with everything behind it by the composition root
// (OknoGlowne), and reached as the window itself.

#include "ui/Program.h"

#include <memory>
#include <string>

namespace trasograf {

class OknoTestowe {
public:
    OknoTestowe() = default;
    explicit OknoTestowe(const std::string& katalog)
        : calosc_(std::make_unique<OknoGlowne>(katalog)) {}

    TRTKontrlFrm* operator->() const { return &calosc_->Glowne; }
    TRTKontrlFrm& operator*() const { return calosc_->Glowne; }
    TRTKontrlFrm* get() const { return calosc_ ? &calosc_->Glowne : nullptr; }
    OknoGlowne& Calosc() const { return *calosc_; }
    void reset() { calosc_.reset(); }

private:
    std::unique_ptr<OknoGlowne> calosc_;
};

} // namespace trasograf
