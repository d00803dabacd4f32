#include "route/ChwilaRekordu.h"

#include "route/DataCzas.h"

#include <cstdio>
#include <string_view>

namespace trasograf {

namespace {

// Two digits at `od`, or -1.
int Dwie(std::string_view t, std::size_t od) {
    if (t.size() < od + 2)
        return -1;
    const char a = t[od], b = t[od + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

} // namespace

std::optional<std::int64_t> Chwila(int rok, int miesiac, int dzien, int godzina, int minuta,
                                   int sekunda) {
    if (rok < 1900 || rok > 9999 || !KodujDate(rok, miesiac, dzien) ||
        !KodujCzas(godzina, minuta, sekunda))
        return std::nullopt;
    return ((((static_cast<std::int64_t>(rok) * 100 + miesiac) * 100 + dzien) * 100 + godzina) *
                100 +
            minuta) *
               100 +
           sekunda;
}

std::optional<std::int64_t> ChwilaRekordu(const TPozycja& p) {
    const std::string_view d = p.Data.Widok(), g = p.Godzina.Widok();
    if (d.size() != 8 || g.size() != 8 || d[2] != '/' || d[5] != '/' || g[2] != ':' || g[5] != ':')
        return std::nullopt;
    const int rr = Dwie(d, 6);
    if (rr < 0)
        return std::nullopt;
    return Chwila(RokZDwochCyfr(rr), Dwie(d, 3), Dwie(d, 0), Dwie(g, 0), Dwie(g, 3), Dwie(g, 6));
}

void UstawChwile(TPozycja& p, std::int64_t chwila) {
    const auto czesc = [&](std::int64_t od) { return static_cast<int>(chwila / od % 100); };
    char data[16], czas[16];
    std::snprintf(data, sizeof data, "%02d/%02d/%02d", czesc(1000000), czesc(100000000),
                  czesc(10000000000));
    std::snprintf(czas, sizeof czas, "%02d:%02d:%02d", czesc(10000), czesc(100), czesc(1));
    p.Data.Ustaw(data);
    p.Godzina.Ustaw(czas);
}

} // namespace trasograf
