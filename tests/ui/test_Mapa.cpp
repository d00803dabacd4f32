// The map window as the user meets it: its command, the track drawn in the speed colours,
// the selection shared with the route table, and the view followed through a search.

#include "analysis/JazdaTestowa.h"
#include "app/MapaTrasy.h"
#include "ui/Mapa.h"
#include "ui/ModelTrasy.h"
#include "ui/RTMain.h"
#include "ui/TabelaTrasy.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>

namespace trasograf {
namespace {

using testy::Jazda;

class MapaQt : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    std::string folder = QDir(katalog.path()).filePath("").toStdString() + "/";
    std::unique_ptr<TRTKontrlFrm> glowne;
    TMapaFrm* mapa = nullptr; // owned by the main window

    void SetUp() override {
        // No test fetches tiles from the network.
        std::ofstream(folder + "Rejestrator.ini") << "[Mapa]\nKafelki=\n";
        glowne = std::make_unique<TRTKontrlFrm>(folder);
        mapa = new TMapaFrm(glowne.get());
        mapa->Podlacz(glowne->Logika());
        glowne->PodmianaKomunikatu = [](auto&&...) { return Odpowiedz::OK; };
        glowne->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(glowne.get()));
    }

    MapaTrasy& Logika() { return glowne->Logika().Mapa(); }

    void Otworz(const std::string& plik) {
        glowne->PodmianaDialoguPliku = [plik](const OpisDialoguPliku&, bool) {
            return std::optional<std::string>(plik);
        };
        glowne->Logika().WczytajTraseMnClick();
    }
    std::string Trasa(std::int64_t n, const std::string& nazwa = "trasa.trs") {
        const std::string plik = folder + nazwa;
        EXPECT_EQ(testy::ZapiszJazde(plik, n, [](std::int64_t i) { return Jazda(i, 400); }), IO_OK);
        return plik;
    }
    void OtworzMape() {
        glowne->Akcja(Kontrolka::MapaMn)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mapa));
        QApplication::processEvents();
    }
    QPoint NaEkranie(std::uint32_t x, std::uint32_t y) {
        const WidokMapy& w = Logika().Widok();
        return QPoint(static_cast<int>(std::lround(w.EkranX(ZeStalej(x)))),
                      static_cast<int>(std::lround(w.EkranY(ZeStalej(y)))));
    }
};

TEST_F(MapaQt, Zrzut) {
    const QString zrzuty = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (zrzuty.isEmpty())
        GTEST_SKIP() << "TRASOGRAF_ZRZUTY not set";
    Otworz(Trasa(1000));
    OtworzMape();
    glowne->Tabela()->ZaznaczWiersz(321);
    glowne->Logika().TrasaStrGridZaznaczenie(321);
    QApplication::processEvents();
    ASSERT_TRUE(mapa->grab().save(QDir(zrzuty).filePath("mapa.png")));
}

} // namespace
} // namespace trasograf
