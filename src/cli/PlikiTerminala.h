#pragma once
// Files of one run: a private working folder beside the file asked for, the check of a file
// before it is read, and the rename that puts a finished file under the name asked for, so
// that no half-written file ever carries that name.

#include <memory>
#include <optional>
#include <string>

namespace trasograf::cli {

// The system's error code in words.
std::string OpisBleduSystemu(int kod);

// The window's file access message on one line: "Błąd dostępu do pliku!" and the
// description of a record-file code (IO_NieZwyklyPlik, IO_BladZapisu) or of the system's code.
std::string BladDostepuDoPliku(int kod);

// The folder of a path ("." for a bare name).
std::string FolderPliku(const std::string& sciezka);

// Empty when the file can be read as a regular file; otherwise why not.
std::optional<std::string> SprawdzDoOdczytu(const std::string& sciezka);

// Empty when a finished file may be put under the name: it names nothing yet, or a regular
// file (a link followed to it), or a path whose folder is missing (its working folder tells
// that); otherwise why not. Nothing is opened: a FIFO never waits.
std::optional<std::string> SprawdzDoZapisu(const std::string& sciezka);

// The path a finished file replaces: a link followed to the file it names, as the window's
// save and export write through a link and keep it.
std::string CelZapisu(const std::string& sciezka);

class KatalogPracy {
public:
    // A new hidden folder inside `folder`; empty with the reason in `blad` when it cannot be
    // made.
    static std::unique_ptr<KatalogPracy> Utworz(const std::string& folder, std::string& blad);
    ~KatalogPracy(); // removes the folder with everything left in it
    KatalogPracy(const KatalogPracy&) = delete;
    KatalogPracy& operator=(const KatalogPracy&) = delete;

    // With the trailing separator, as the program keeps its working folder.
    std::string Sciezka() const { return sciezka_ + "/"; }
    std::string Plik(const std::string& nazwa) const { return sciezka_ + "/" + nazwa; }

private:
    explicit KatalogPracy(std::string sciezka) : sciezka_(std::move(sciezka)) {}
    std::string sciezka_;
};

// Renames the finished file onto the target (its link followed) in one step, checked again
// as SprawdzDoZapisu does, since a download takes minutes; false with the reason in `blad`.
bool Przenies(const std::string& z, const std::string& cel, std::string& blad);

} // namespace trasograf::cli
