// Where the command line's results go. A name given with -o is replaced only when it names a
// regular file (a link followed to one, as the window's save and export do); a path that cannot
// even be examined is one line and status 1, never an abort; and standard output that refuses
// the results is status 1 with a line saying so.

#include "../MalyDysk.h"
#include "TestCli.h"

#include "platform/BazaSql.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace trasograf::testy {
namespace {

const std::string NieZwykly = "Błąd dostępu do pliku! To nie jest zwykły plik.";

class WyjsciaCli : public TestCli {
protected:
    void SetUp() override {
        std::filesystem::copy_file(DaneTestow() / "odczyt_100.trs", Plik("trasa.trs"));
    }
    // Every command that writes a file, onto `cel`; the export only where the name has its
    // extension. The download fails at the port unless its output is refused first.
    std::vector<std::vector<std::string>> Polecenia(const std::string& cel) const {
        std::vector<std::vector<std::string>> p = {
            {"szukaj", Plik("trasa.trs"), "-o", cel},
            {"pobierz", "--port", Plik("brak-portu"), "-o", cel},
        };
        if (cel.ends_with(".txt"))
            p.push_back({"eksport", Plik("trasa.trs"), "-o", cel});
        return p;
    }
    // As an unprivileged user, where the tests run as root: folder rights do not stop root.
    void JakoZwyklyUzytkownik(OpcjeCli& o) const {
        if (::geteuid() != 0)
            return;
        o.Uzytkownik = 65534;
        std::filesystem::permissions(katalog.Plik(""), std::filesystem::perms::all);
        std::filesystem::permissions(Plik("trasa.trs"), std::filesystem::perms::all);
    }
    // The shut folders opened again, so that the test's folder can be removed.
    void TearDown() override {
        std::error_code e;
        for (const std::string& f : {Plik("zamkniety"), Dane() + "/Trasograf"})
            std::filesystem::permissions(f, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, e);
    }
};

// What a link, a FIFO or a device is before and after: the run must leave it as it was.
std::string Rodzaj(const std::string& sciezka) {
    struct stat st {};
    if (lstat(sciezka.c_str(), &st) != 0)
        return "brak";
    return S_ISLNK(st.st_mode)    ? "dowiązanie"
           : S_ISFIFO(st.st_mode) ? "fifo"
           : S_ISCHR(st.st_mode)  ? "urządzenie"
           : S_ISDIR(st.st_mode)  ? "katalog"
                                  : "plik";
}

struct ZlyCel {
    const char* Nazwa;
    // Makes the case in the test's folder (given with its separator); the name given with -o.
    std::function<std::string(const std::string& folder)> Przygotuj;
    std::string Komunikat;    // after the name
    bool Uprawnienia = false; // a folder's rights: run as a user they bind
};

void PrintTo(const ZlyCel& c, std::ostream* o) {
    *o << c.Nazwa;
}

class ZleCeleCli : public WyjsciaCli, public testing::WithParamInterface<ZlyCel> {};

TEST_P(ZleCeleCli, JednaLiniaKodJedenICelNietkniety) {
    const ZlyCel& c = GetParam();
    const std::string cel = c.Przygotuj(katalog.Sciezka());
    for (const auto& polecenie : Polecenia(cel)) {
        const std::string rodzaj = Rodzaj(cel);
        const auto przed = Zawartosc();
        OpcjeCli o = Opcje(polecenie);
        if (c.Uprawnienia)
            JakoZwyklyUzytkownik(o);
        const WynikCli w = UruchomCli(o);
        EXPECT_EQ(w.Kod, 1) << polecenie[0];
        EXPECT_EQ(w.Bledy, "trasograf-cli: " + cel + ": " + c.Komunikat + "\n") << polecenie[0];
        EXPECT_EQ(w.Wyjscie, "");
        EXPECT_EQ(Rodzaj(cel), rodzaj) << polecenie[0];
        EXPECT_EQ(Zawartosc(), przed) << polecenie[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ZleCeleCli,
    testing::Values(
        // A twin of /dev/full of the test's own where it may make one: a command that
        // replaced the device must not break the machine's.
        ZlyCel{"urzadzenie",
               [](const std::string& f) {
                   if (::geteuid() != 0)
                       return std::string("/dev/full");
                   mknod((f + "wynik.txt").c_str(), S_IFCHR | 0666, makedev(1, 7));
                   return f + "wynik.txt";
               },
               NieZwykly},
        // Never opened: a FIFO without a reader must not hang the command.
        ZlyCel{"fifo",
               [](const std::string& f) {
                   mkfifo((f + "wynik.txt").c_str(), 0600);
                   return f + "wynik.txt";
               },
               NieZwykly},
        ZlyCel{"dowiazanie_do_urzadzenia",
               [](const std::string& f) {
                   std::filesystem::create_symlink("/dev/null", f + "wynik.txt");
                   return f + "wynik.txt";
               },
               NieZwykly},
        ZlyCel{"za_dluga_nazwa",
               [](const std::string& f) { return f + std::string(300, 'w') + ".txt"; },
               "Błąd dostępu do pliku! za długa nazwa"},
        ZlyCel{"petla_dowiazan",
               [](const std::string& f) {
                   std::filesystem::create_symlink(f + "b.txt", f + "a.txt");
                   std::filesystem::create_symlink(f + "a.txt", f + "b.txt");
                   return f + "a.txt";
               },
               "Błąd dostępu do pliku! za dużo poziomów dowiązań symbolicznych"},
        ZlyCel{"katalog_bez_przeszukiwania",
               [](const std::string& f) {
                   std::filesystem::create_directory(f + "zamkniety");
                   std::filesystem::permissions(f + "zamkniety",
                                                std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_write);
                   return f + "zamkniety/wynik.txt";
               },
               "Błąd dostępu do pliku! brak uprawnień", true}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

// A link to a regular file is followed, as the window's export and save follow it: the file
// it names gets the result and the link stays.
TEST_F(WyjsciaCli, DowiazanieDoPlikuZostajeAPlikDostajeWynik) {
    std::filesystem::create_directory(Plik("gdzie"));
    for (const char* rozszerzenie : {".txt", ".trs"}) {
        const std::string plik = Plik(std::string("gdzie/stary") + rozszerzenie);
        const std::string link = Plik(std::string("wynik") + rozszerzenie);
        std::ofstream(plik) << "stary";
        std::filesystem::create_symlink(plik, link);
        const std::string polecenie = rozszerzenie == std::string(".txt") ? "eksport" : "szukaj";
        const WynikCli w = Cli({polecenie, Plik("trasa.trs"), "-o", link});
        EXPECT_EQ(w.Kod, 0) << w.Bledy;
        EXPECT_EQ(Rodzaj(link), "dowiązanie");
        const WynikCli wprost =
            Cli({polecenie, Plik("trasa.trs"), "-o", Plik("wprost") + rozszerzenie});
        EXPECT_EQ(wprost.Kod, 0) << wprost.Bledy;
        EXPECT_EQ(Czytaj(plik), Czytaj(Plik("wprost") + rozszerzenie)) << polecenie;
    }
    EXPECT_EQ(Zawartosc("gdzie"), (std::vector<std::string>{"stary.trs", "stary.txt"}));
}

struct ZleWyjscie {
    const char* Nazwa;
    std::vector<std::string> Argumenty; // "TRASA" stands for the route file
    const char* Cel;                    // a device, or empty for a file on a full disk
    std::optional<rlim_t> Limit;        // instead, a file that may grow to this: a short write
    std::string Opis;                   // the cause after the window's file message
};

void PrintTo(const ZleWyjscie& c, std::ostream* o) {
    *o << c.Nazwa;
}

class ZleWyjsciaCli : public WyjsciaCli, public testing::WithParamInterface<ZleWyjscie> {};

TEST_P(ZleWyjsciaCli, KodJedenIKomunikat) {
    const ZleWyjscie& c = GetParam();
    std::vector<std::string> argumenty = c.Argumenty;
    for (std::string& a : argumenty)
        if (a == "TRASA")
            a = Plik("trasa.trs");
    OpcjeCli o = Opcje(argumenty);
    std::optional<MalyDysk> dysk;
    if (c.Limit) {
        o.WyjscieDo = Plik("wynik");
        o.LimitPliku = c.Limit;
    } else if (*c.Cel != '\0') {
        o.WyjscieDo = c.Cel;
    } else {
        dysk.emplace(64 * 1024);
        if (!dysk->Zamontowany())
            GTEST_SKIP() << "a full disk needs a tmpfs of this test's own: run as root";
        dysk->Zapelnij();
        o.WyjscieDo = dysk->Plik("wynik");
    }
    const WynikCli w = UruchomCli(o);
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy,
              "trasograf-cli: standardowe wyjście: Błąd dostępu do pliku! " + c.Opis + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ZleWyjsciaCli,
    testing::Values(
        ZleWyjscie{"statystyka_json",
                   {"statystyka", "TRASA", "--json"},
                   "/dev/full",
                   {},
                   "brak miejsca na dysku"},
        ZleWyjscie{"statystyka", {"statystyka", "TRASA"}, "/dev/full", {}, "brak miejsca na dysku"},
        ZleWyjscie{"przejazdy", {"przejazdy", "TRASA"}, "/dev/full", {}, "brak miejsca na dysku"},
        ZleWyjscie{"przejazdy_csv_pelny_dysk",
                   {"przejazdy", "TRASA", "--csv"},
                   "",
                   {},
                   "brak miejsca na dysku"},
        ZleWyjscie{"pomoc", {"--help"}, "/dev/full", {}, "brak miejsca na dysku"},
        ZleWyjscie{"wersja", {"--version"}, "/dev/full", {}, "brak miejsca na dysku"},
        // The system takes the first 512 bytes of the help and refuses the rest.
        ZleWyjscie{"pomoc_urwana", {"--help"}, "", 512, "plik przekroczył dozwolony rozmiar"}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

// A places database that cannot be examined is told; the trips come without its places.
struct ZlaBaza {
    const char* Nazwa;
    std::function<std::string(const std::string& dane)> Przygotuj; // $XDG_DATA_HOME
    std::string Opis;
    bool Uprawnienia = false;
};

void PrintTo(const ZlaBaza& c, std::ostream* o) {
    *o << c.Nazwa;
}

class ZleBazyCli : public WyjsciaCli, public testing::WithParamInterface<ZlaBaza> {};

TEST_P(ZleBazyCli, PrzejazdyBezMiejscIKomunikat) {
    const ZlaBaza& c = GetParam();
    OpcjeCli o = Opcje({"przejazdy", Plik("trasa.trs"), "--csv"});
    o.Srodowisko["XDG_DATA_HOME"] = c.Przygotuj(Dane());
    if (c.Uprawnienia)
        JakoZwyklyUzytkownik(o);
    const WynikCli w = UruchomCli(o);
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Bledy, "trasograf-cli: " + o.Srodowisko["XDG_DATA_HOME"] + "/Trasograf/" +
                           PlikBazy + ": Błąd dostępu do pliku! " + c.Opis + "\n");
    EXPECT_NE(w.Wyjscie.find("\r\n1;"), std::string::npos) << w.Wyjscie;
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ZleBazyCli,
    testing::Values(
        ZlaBaza{"za_dluga_nazwa_folderu",
                [](const std::string& dane) { return dane + "/" + std::string(300, 'd'); },
                "za długa nazwa"},
        ZlaBaza{"petla_dowiazan",
                [](const std::string& dane) {
                    std::filesystem::create_directories(dane + "/Trasograf");
                    std::filesystem::create_symlink(PlikBazy, dane + "/Trasograf/" + PlikBazy);
                    return dane;
                },
                "za dużo poziomów dowiązań symbolicznych"},
        ZlaBaza{"folder_bez_przeszukiwania",
                [](const std::string& dane) {
                    std::filesystem::create_directories(dane + "/Trasograf");
                    std::filesystem::permissions(dane, std::filesystem::perms::all);
                    std::filesystem::permissions(dane + "/Trasograf", std::filesystem::perms::none);
                    return dane;
                },
                "brak uprawnień", true}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

} // namespace
} // namespace trasograf::testy
