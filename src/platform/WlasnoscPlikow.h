#pragma once
// Who owns which working files. Each copy of the program owns one folder of working files
// (dane.tmp, danefiltr.tmp, import.tmp, archiwum.tmp, dane.znacznik) for its whole run, held
// by a lock file
// in it: the first copy the working folder itself, any further one kopia-2 ... kopia-9 inside
// it. A command-line run keeps its files in its own hidden folder beside its output, held the
// same way and named in the working folder while it runs, so that a window started later
// finds what a killed run left. A lock whose holder is gone (QLockFile checks the process and
// its name, not the bare PID) is taken over with what it left.

#include <memory>
#include <string>

class QLockFile;

namespace trasograf {

class KopiaProgramu {
public:
    // Takes the first folder no running copy holds; Katalog() is empty when none is free.
    explicit KopiaProgramu(const std::string& katalogRoboczy);
    ~KopiaProgramu();
    KopiaProgramu(const KopiaProgramu&) = delete;
    KopiaProgramu& operator=(const KopiaProgramu&) = delete;

    // With the trailing separator, as the program keeps its working folder.
    const std::string& Katalog() const { return katalog_; }
    bool Pierwsza() const { return pierwsza_; }
    // Ends the ownership before the process ends without its destructors.
    void Zwolnij();

private:
    std::unique_ptr<QLockFile> blokada_;
    std::string katalog_;
    bool pierwsza_ = false;
};

// A command-line run's folder, held and named in the working folder while the object lives.
class PrzebiegTerminala {
public:
    PrzebiegTerminala(const std::string& katalogRoboczy, const std::string& folder);
    ~PrzebiegTerminala();
    PrzebiegTerminala(const PrzebiegTerminala&) = delete;
    PrzebiegTerminala& operator=(const PrzebiegTerminala&) = delete;

    // What a signal that ends the run at once removes, in this order.
    const std::string& PlikBlokady() const { return plikBlokady_; }
    const std::string& Wskaznik() const { return wskaznik_; }

private:
    std::unique_ptr<QLockFile> blokada_;
    std::string plikBlokady_, wskaznik_;
};

// At a window's start: the folders of command-line runs that are gone are removed with their
// pointers; the confirmed positions of a download among them (dane.tmp with its marker) are
// first moved into `katalogKopii`, the starting copy's own folder, when it holds no download
// of its own, so that the recovery offers them. The count of folders removed.
int PrzejmijPorzucone(const std::string& katalogRoboczy, const std::string& katalogKopii);

} // namespace trasograf
