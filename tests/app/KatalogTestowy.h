#pragma once
// A temporary working folder for one test, removed afterwards.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace trasograf::testy {

class KatalogTestowy {
public:
    // A fresh name of our own in place of mkdtemp, which Windows does not have.
    KatalogTestowy() {
        std::random_device los;
        const auto tmp = std::filesystem::temp_directory_path();
        for (int proba = 0; proba < 100; ++proba) {
            const auto sciezka = tmp / ("trasograf-" + std::to_string(los()));
            if (std::filesystem::create_directory(sciezka)) {
                sciezka_ = sciezka;
                return;
            }
        }
        throw std::runtime_error("no temporary folder");
    }
    ~KatalogTestowy() {
        std::error_code e;
        std::filesystem::remove_all(sciezka_, e);
    }
    KatalogTestowy(const KatalogTestowy&) = delete;
    KatalogTestowy& operator=(const KatalogTestowy&) = delete;

    // With the trailing separator, as the program keeps its working folder.
    std::string Sciezka() const { return (sciezka_ / "").string(); }
    std::string Plik(const std::string& nazwa) const { return (sciezka_ / nazwa).string(); }

private:
    std::filesystem::path sciezka_;
};

// Whether a read-only file keeps this process from writing it: not root on POSIX; always on
// Windows, where the read-only attribute binds every user.
inline bool TylkoDoOdczytuChroni() {
#ifdef _WIN32
    return true;
#else
    return ::geteuid() != 0;
#endif
}

// Whether taking a file's or a folder's rights away keeps this process out: not for root,
// and not on Windows, whose read-only attribute neither stops reading nor creating in a folder.
inline bool PrawaOgraniczaja() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() != 0;
#endif
}

} // namespace trasograf::testy
