#pragma once
// A test of the real trasograf-cli in a folder of its own: its settings folder, the files it
// reads and writes, and what it prints.

#include "ProcesCli.h"
#include "app/KatalogTestowy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace trasograf::testy {

inline std::string Czytaj(const std::string& sciezka) {
    std::ifstream f(sciezka, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

class TestCli : public testing::Test {
protected:
    // $XDG_DATA_HOME of the program: Rejestrator.ini goes in its Trasograf folder.
    std::string Dane() const { return katalog.Plik("dane"); }
    std::string Plik(const std::string& nazwa) const { return katalog.Plik(nazwa); }
    void Ustawienia(const std::string& tresc) {
        std::filesystem::create_directories(Dane() + "/Trasograf");
        std::ofstream(Dane() + "/Trasograf/Rejestrator.ini") << tresc;
    }
    std::string UstawieniaTeraz() const { return Czytaj(Dane() + "/Trasograf/Rejestrator.ini"); }
    OpcjeCli Opcje(std::vector<std::string> argumenty) const {
        OpcjeCli o;
        o.Argumenty = std::move(argumenty);
        o.Srodowisko["XDG_DATA_HOME"] = Dane();
        o.Srodowisko["TMPDIR"] = katalog.Plik("");
        // A UTF-8 locale with "," between digit groups, whatever the machine's.
        o.Srodowisko["LC_ALL"] = "C.UTF-8";
        return o;
    }
    WynikCli Cli(std::vector<std::string> argumenty) {
        return UruchomCli(Opcje(std::move(argumenty)));
    }

    // Files and folders in the test's folder but the settings folder, to see that a run left
    // nothing behind.
    std::vector<std::string> Zawartosc(const std::string& folder = "") const {
        std::vector<std::string> w;
        for (const auto& e : std::filesystem::directory_iterator(katalog.Plik(folder)))
            if (e.path() != Dane())
                w.push_back(e.path().filename().string());
        std::sort(w.begin(), w.end());
        return w;
    }

    KatalogTestowy katalog;
};

// The folder of the tests' data files.
inline std::filesystem::path DaneTestow() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
}

} // namespace trasograf::testy
