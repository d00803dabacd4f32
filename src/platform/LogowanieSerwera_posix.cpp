/*
 * Makes one asynchronous libpq connection attempt and sorts its end into an OdmowaSerwera. The
 * attempt is driven by poll and PQconnectPoll until it succeeds, fails or runs out of time. A
 * failure is sorted first by a missing password, then by the SQLSTATE cut from libpq's message,
 * and last by whether the host name resolves.
 */
#include "platform/LogowanieSerwera.h"

#include <libpq-fe.h>
#include <netdb.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

namespace trasograf {

namespace {

// The whole attempt, as Qt's own connection waits for a server that does not answer.
constexpr auto CzasProby = std::chrono::seconds(10);

// The SQLSTATE of a server's refusal: libpq then writes "<severity>:  <code>" and nothing
// else of it; empty when the refusal came from libpq itself.
std::string KodBledu(std::string_view tekst) {
    // In "FATAL:  28P01\n" the separator is at 5, the code takes 8 to 12 and the rest is "\n", so
    // "28P01" is returned.
    const auto p = tekst.rfind(":  ");
    if (p == std::string_view::npos || p + 8 > tekst.size())
        return {};
    const std::string_view kod = tekst.substr(p + 3, 5);
    for (const char c : kod)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
            return {};
    // Five fitting characters with more text after them are the start of a longer word, not a
    // code.
    const std::string_view reszta = tekst.substr(p + 8);
    return reszta.empty() || reszta.front() == '\n' ? std::string(kod) : std::string();
}

bool NazwaZnana(const std::string& serwer) {
    addrinfo wskazowki{};
    wskazowki.ai_socktype = SOCK_STREAM;
    addrinfo* adresy = nullptr;
    const int wynik = ::getaddrinfo(serwer.c_str(), nullptr, &wskazowki, &adresy);
    if (adresy)
        ::freeaddrinfo(adresy);
    // Only answers that deny the name count as unknown; a passing resolver failure such as
    // EAI_AGAIN returns true, and the caller then reports BrakSerwera.
    return wynik != EAI_NONAME && wynik != EAI_FAIL
#ifdef EAI_NODATA
           && wynik != EAI_NODATA
#endif
        ;
}

OdmowaSerwera ZKodu(const std::string& kod) {
    if (kod == "28P01")
        return OdmowaSerwera::ZleHaslo;
    if (kod == "28000")
        return OdmowaSerwera::OdmowaDostepu;
    if (kod == "3D000")
        return OdmowaSerwera::BrakBazy;
    return OdmowaSerwera::Inna;
}

} // namespace

ProbaLogowania SprobujZalogowac(const SerwerBazy& s) {
    const std::string port = std::to_string(s.Port);
    std::vector<const char*> klucze = {"host", "port", "dbname", "user", "connect_timeout"};
    std::vector<const char*> wartosci = {s.Serwer.c_str(), port.c_str(), s.Nazwa.c_str(),
                                         s.Uzytkownik.c_str(), "10"};
    // An empty password leaves it to ~/.pgpass or PGPASSFILE.
    if (!s.Haslo.empty()) {
        klucze.push_back("password");
        wartosci.push_back(s.Haslo.c_str());
    }
    // libpq reads both arrays up to the null key, so it has to follow the optional password.
    klucze.push_back(nullptr);
    wartosci.push_back(nullptr);
    const std::unique_ptr<PGconn, decltype(&PQfinish)> c(
        PQconnectStartParams(klucze.data(), wartosci.data(), 0), &PQfinish);
    ProbaLogowania p;
    if (!c)
        return p;
    PQsetErrorVerbosity(c.get(), PQERRORS_SQLSTATE);
    // PQconnectPoll leaves timing to its caller, so one deadline covers all the rounds below.
    const auto koniec = std::chrono::steady_clock::now() + CzasProby;
    PostgresPollingStatusType stan =
        PQstatus(c.get()) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (stan == PGRES_POLLING_READING || stan == PGRES_POLLING_WRITING) {
        const auto zostalo = std::chrono::duration_cast<std::chrono::milliseconds>(
            koniec - std::chrono::steady_clock::now());
        // The socket is asked for in each round, because libpq may replace it during the attempt,
        // as when it moves on to another address.
        pollfd gniazdo{PQsocket(c.get()),
                       static_cast<short>(stan == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (zostalo.count() <= 0 || ::poll(&gniazdo, 1, static_cast<int>(zostalo.count())) <= 0) {
            p.Odmowa = OdmowaSerwera::BrakSerwera;
            return p;
        }
        stan = PQconnectPoll(c.get());
    }
    if (stan == PGRES_POLLING_OK) {
        p.Odmowa = OdmowaSerwera::Brak;
        return p;
    }
    p.Tekst = PQerrorMessage(c.get());
    while (!p.Tekst.empty() && (p.Tekst.back() == '\n' || p.Tekst.back() == ' '))
        p.Tekst.pop_back();
    // Asked before the code is looked for: when no password was there to send, libpq gives up
    // itself, its message holds no SQLSTATE, and the last branch would report BrakSerwera.
    if (PQconnectionNeedsPassword(c.get()))
        p.Odmowa = OdmowaSerwera::PotrzebneHaslo;
    else if (const std::string kod = KodBledu(p.Tekst + "\n"); !kod.empty())
        p.Odmowa = ZKodu(kod);
    else if (!s.Serwer.empty() && s.Serwer.front() != '/' && !NazwaZnana(s.Serwer))
        p.Odmowa = OdmowaSerwera::NieznanySerwer;
    else
        p.Odmowa = OdmowaSerwera::BrakSerwera;
    return p;
}

} // namespace trasograf
