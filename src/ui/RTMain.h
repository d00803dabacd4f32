#pragma once
// The main window TRTKontrlFrm: menu, toolbar, route table, recorder panel and status bar.
// It holds no rules of its own: every event goes to LogikaGlowna, which drives it through IOkno.

#include "app/LogikaGlowna.h"
#include "app/OstatnieTrasy.h"
#include "app/interfejsy/IOkno.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;

namespace trasograf {

class ModelTrasy;
class TabelaTrasy;
class TAboutBox;

class TRTKontrlFrm : public QMainWindow, public IOkno {
    Q_OBJECT

public:
    // The widgets only; `ini` keeps the window's place. The behaviour comes with Podlacz.
    explicit TRTKontrlFrm(IPlikUstawien& ini, QWidget* rodzic = nullptr);
    ~TRTKontrlFrm() override;

    // The behaviour the window shows, created after it (it drives the window as IOkno): every
    // command, table and port event goes there from now on; the window takes the state of
    // start-up, with katalogKopii as this copy's folder of working files, and its place.
    void Podlacz(LogikaGlowna& logika, const std::string& katalogKopii);
    // Lets the behaviour go before it is destroyed: nothing reaches it any more.
    void Odlacz();

    // The dialogs are created after the main window and handed over here.
    void UstawOknoOProgramie(TAboutBox* okno) { oProgramie_ = okno; }

    LogikaGlowna& Logika() { return *logika_; }
    // A SIGTERM or the desktop session's end: the window's close without its questions.
    void ZamknijBezPytan();
    // A later start handed a file over: opened as a dropped one, the window brought up.
    void OtworzZInnegoStartu(const std::string& plik);
    QAction* Akcja(Kontrolka k) const;
    QToolButton* Przycisk(Kontrolka k) const;
    // The recent list's menu items, shown or not.
    QAction* OstatniaTrasa(std::size_t i) const { return ostatnie_[i]; }
    TabelaTrasy* Tabela() const { return tabela_; }
    ModelTrasy* Model() const { return model_; }
    QLabel* PanelPaska(int panel) const { return panele_[static_cast<std::size_t>(panel)]; }
    QProgressBar* Postep() const { return postep_; }
    QLabel* EtykietaPanelu(Etykieta e) const { return etykiety_[static_cast<std::size_t>(e)]; }
    QProgressBar* Wskaznik() const { return wskaznik_; }
    QGroupBox* GrupaTrasy() const { return grupaTrasy_; }

    // Tests answer message boxes and file dialogs through these instead of the real ones.
    std::function<Odpowiedz(const std::string&, const std::string&, Ikona, Przyciski)>
        PodmianaKomunikatu;
    // An empty std::function throws when called, so both replacements have to be tested before
    // use. The optional result lets an answer carry no path.
    std::function<std::optional<std::string>(const OpisDialoguPliku&, bool zapis)>
        PodmianaDialoguPliku;

    // IOkno
    void UstawDostepnosc(Kontrolka k, bool dostepna) override;
    bool Dostepna(Kontrolka k) const override;
    void UstawTytul(const std::string& tytul) override;
    void UstawTytulTrasy(const std::string& tytul) override;
    void PokazOProgramie() override;
    void Zamknij() override { close(); }
    void UstawPanel(int panel, const std::string& tekst) override;
    std::string Panel(int panel) const override;
    void OdswiezPasekStanu() override;
    void PokazPostep(bool widoczny) override;
    void UstawPostep(int procent) override;
    void ObsluzZdarzenia() override;
    void UstawEtykiete(Etykieta e, const std::string& tekst) override;
    void UstawWskaznik(int procent) override;
    void UstawPodpowiedzWskaznika(const std::string& tekst) override;
    void KursorZajety(bool zajety) override;
    void Sygnal() override;
    using IOkno::Komunikat;
    Odpowiedz Komunikat(const std::string& tytul, const std::string& tekst, Ikona ikona,
                        Przyciski przyciski, Odpowiedz domyslna) override;
    std::optional<std::string> WybierzPlikDoOdczytu(const OpisDialoguPliku& opis) override;
    std::optional<std::string> WybierzPlikDoZapisu(const OpisDialoguPliku& opis) override;
    void UstawOstatnieTrasy(const std::vector<std::string>& sciezki) override;
    int WybranyFiltr() const override { return ostatniFiltr_; }
    void UstawLiczbeWierszy(std::int64_t wiersze) override;
    std::int64_t LiczbaWierszy() const override;
    void UstawKomorke(std::int64_t wiersz, int kolumna, const std::string& tekst) override;
    std::string Komorka(std::int64_t wiersz, int kolumna) const override;
    void UstawGornyWiersz(std::int64_t wiersz) override;
    std::int64_t GornyWiersz() const override;
    void UstawOpcjeTabeliPolaczenia() override;
    void ZaznaczWiersz(std::int64_t wiersz) override;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void ZbudujMenu();
    void ZbudujOstatnieTrasy(QMenu* plik);
    void ZbudujPasekNarzedzi(QWidget* obszar);
    void ZbudujTabele(QWidget* obszar);
    void ZbudujPanelRejestratora(QWidget* obszar);
    void ZbudujPasekStanu();
    // The table grows with the window, the recorder panel keeps to its right edge.
    void Rozmiesc(QSize obszar);
    // Where it was last closed, else centred on its screen.
    void PrzywrocMiejsce();
    void ZapiszMiejsce();
    void PodlaczPolecenia();
    std::optional<std::string> DialogPliku(const OpisDialoguPliku& opis, bool zapis);

    IPlikUstawien& ini_;
    LogikaGlowna* logika_ = nullptr;
    std::vector<QMetaObject::Connection> polaczenia_; // to the behaviour, made by Podlacz
    bool zamkniete_ = false;                          // FormClose has run

    std::array<QAction*, LiczbaKontrolek> akcje_{};
    std::array<QToolButton*, LiczbaKontrolek> przyciski_{};
    std::array<QAction*, LiczbaOstatnichTras> ostatnie_{};
    QAction* separatorOstatnich_ = nullptr;
    std::array<QLabel*, 4> panele_{};
    std::array<QLabel*, 5> etykiety_{};
    QProgressBar* wskaznik_ = nullptr;
    QProgressBar* postep_ = nullptr;
    QObject* tylkoStop_ = nullptr; // the input filter while a pass that can be stopped runs
    bool wPrzebiegu_ = false;      // such a pass is handling events in its midst
    TabelaTrasy* tabela_ = nullptr;
    ModelTrasy* model_ = nullptr;
    QGroupBox* grupaTrasy_ = nullptr;
    QWidget* pasekNarzedzi_ = nullptr;
    QWidget* panelRejestratora_ = nullptr;
    // Null until UstawOknoOProgramie is called, and not owned here.
    TAboutBox* oProgramie_ = nullptr;
    bool zajety_ = false;
    int ostatniFiltr_ = 0; // of the last file dialog
};

} // namespace trasograf
