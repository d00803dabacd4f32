/*
 * Collects stream output in a 64 KiB buffer, passes it to a descriptor and remembers the first
 * write error. Flushes, a full buffer and large texts all end in Pisz, which refuses further
 * writes after a failure. ZapiszDoKonca recovers the stored code; the destructor's own flush
 * reports nothing.
 */
#include "cli/WyjscieSprawdzane.h"

#include "route/PlikRekordow.h"
#include "route/PlikSystemowy.h"

#include <cerrno>

namespace trasograf::cli {

BuforDeskryptora::BuforDeskryptora(int fd) : fd_(fd) {
    setp(bufor_.data(), bufor_.data() + bufor_.size());
}

BuforDeskryptora::~BuforDeskryptora() {
    (void)Oproznij();
}

bool BuforDeskryptora::Pisz(const char* znaki, std::size_t n) {
    if (blad_ != 0)
        return false;
    if (n == 0)
        return true;
    // Cleared so that a short write without a system error does not pick up a stale code.
    errno = 0;
    if (dysk::PiszWszystko(fd_, znaki, n) == n)
        return true;
    blad_ = errno != 0 ? errno : IO_BladZapisu;
    return false;
}

bool BuforDeskryptora::Oproznij() {
    const auto n = static_cast<std::size_t>(pptr() - pbase());
    // Only the pointers move, so the bytes are still there for Pisz; if it fails they are not
    // tried again.
    setp(bufor_.data(), bufor_.data() + bufor_.size());
    return Pisz(bufor_.data(), n);
}

// A text larger than the buffer (a whole table) goes out in one write of its own.
std::streamsize BuforDeskryptora::xsputn(const char* znaki, std::streamsize n) {
    if (n < static_cast<std::streamsize>(bufor_.size()))
        return std::streambuf::xsputn(znaki, n);
    // The buffered bytes go first, which keeps the output in order.
    if (!Oproznij() || !Pisz(znaki, static_cast<std::size_t>(n)))
        return 0;
    return n;
}

BuforDeskryptora::int_type BuforDeskryptora::overflow(int_type znak) {
    if (!Oproznij())
        return traits_type::eof();
    if (!traits_type::eq_int_type(znak, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(znak);
        pbump(1);
    }
    return traits_type::not_eof(znak);
}

int BuforDeskryptora::sync() {
    return Oproznij() ? 0 : -1;
}

int ZapiszDoKonca(std::ostream& wyjscie) {
    wyjscie.flush();
    if (wyjscie)
        return 0;
    const auto* bufor = dynamic_cast<const BuforDeskryptora*>(wyjscie.rdbuf());
    return bufor && bufor->Blad() != 0 ? bufor->Blad() : IO_BladZapisu;
}

} // namespace trasograf::cli
