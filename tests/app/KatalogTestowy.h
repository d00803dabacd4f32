#pragma once
// A temporary working folder for one test, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace trasograf::testy {

class KatalogTestowy {
public:
    KatalogTestowy() {
        std::string wzor = (std::filesystem::temp_directory_path() / "trasograf-XXXXXX").string();
        sciezka_ = mkdtemp(wzor.data());
    }
    ~KatalogTestowy() {
        std::error_code e;
        std::filesystem::remove_all(sciezka_, e);
    }
    KatalogTestowy(const KatalogTestowy&) = delete;
    KatalogTestowy& operator=(const KatalogTestowy&) = delete;

    // With the trailing separator, as the program keeps its working folder.
    std::string Sciezka() const { return sciezka_.string() + "/"; }
    std::string Plik(const std::string& nazwa) const { return (sciezka_ / nazwa).string(); }

private:
    std::filesystem::path sciezka_;
};

} // namespace trasograf::testy
