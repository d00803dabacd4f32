// Recorded downloads (the recorder's bytes as they came) and the route file each must give,
// compared byte for byte. TRASOGRAF_NOWE_WZORCE=1 writes the route files anew: review them.

#include "OdczytTestowy.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace trasograf::testy {
namespace {

std::filesystem::path Dane() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
}

std::string Czytaj(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct Nagranie {
    const char* Nazwa;
    std::uint32_t Pozycje;
    int Godziny; // the UTC offset
    const char* Odpowiedzi;
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Nagranie& p, std::ostream* o) {
    *o << p.Nazwa;
}

class NagraniaOdczytu : public OdczytTestowy, public testing::WithParamInterface<Nagranie> {};

TEST_P(NagraniaOdczytu, DajaTenSamPlikTrasy) {
    const auto& n = GetParam();
    Polaczony(n.Pozycje);
    s.K().Ustaw.Offset = OffsetUTC::ZGodzin(n.Godziny);
    s.Logika.WczytajDaneMnClick();
    const std::string bajty = Czytaj(Dane() / (std::string(n.Nazwa) + ".bin"));
    ASSERT_FALSE(bajty.empty());
    // One byte per event: the framing must not depend on how the port splits the stream.
    for (char c : bajty)
        if (Trwa())
            Podaj(std::string(1, c));
    EXPECT_FALSE(Trwa());
    EXPECT_EQ(Odpowiedzi(), n.Odpowiedzi);
    const std::string wynik = Czytaj(katalog.Plik("dane.tmp"));
    const auto wzorzec = Dane() / (std::string(n.Nazwa) + ".trs");
    if (std::getenv("TRASOGRAF_NOWE_WZORCE"))
        std::ofstream(wzorzec, std::ios::binary) << wynik;
    EXPECT_EQ(wynik, Czytaj(wzorzec));
}

INSTANTIATE_TEST_SUITE_P(Dane, NagraniaOdczytu,
                         testing::Values(Nagranie{"odczyt_100", 100, 2, "AAAAAAA"},
                                         Nagranie{"odczyt_35_nak", 35, 1, "ANAA"},
                                         Nagranie{"odczyt_przypadki", 19, 2, "AA"}),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

} // namespace
} // namespace trasograf::testy
