#pragma once
// Files replaced whole or not at all: the new content goes into a temporary file beside the
// target, reaches the disk, and only then is renamed over the target. A full disk or a
// failed write leaves the old file exactly as it was.

#include "route/PlikRekordow.h"

#include <string>
#include <string_view>

namespace trasograf {

class ZapisAtomowy {
public:
    ZapisAtomowy() = default;
    ~ZapisAtomowy() { Porzuc(); }
    ZapisAtomowy(const ZapisAtomowy&) = delete;
    ZapisAtomowy& operator=(const ZapisAtomowy&) = delete;

    // Creates an empty temporary file in the folder of `cel` (a link followed to its file),
    // with the mode of the file it will replace. A target that is not a regular file, or
    // that may not be written, is refused before anything is created.
    [[nodiscard]] KodIO Przygotuj(const std::string& cel);
    // Where the new content is written, closed before Zatwierdz. Its writer's lock is held
    // until then, so that a start of the program knows it from one left by a killed writer.
    const std::string& Tymczasowy() const { return tymczasowy_; }
    // Flushes the temporary file to the disk and renames it over the target.
    [[nodiscard]] KodIO Zatwierdz();
    // Removes the temporary file; the target stays untouched.
    void Porzuc();

private:
    KodIO Zastap();
    void ZwolnijBlokade();

    std::string cel_;        // the target, its link resolved
    std::string tymczasowy_; // empty once committed or abandoned
    int blokada_ = -1;       // the open temporary file that holds its writer's lock
};

// The whole text written that way: every write, the flush and the close checked.
[[nodiscard]] KodIO ZapiszAtomowo(const std::string& cel, std::string_view tresc);

// Removes from `folder` the temporary files whose writer is gone (killed before it renamed or
// removed them): the hidden ".name.trasograf-xxxxxxxx" files of this unit that nobody holds the
// lock of. Those of a writer still at work stay. The count removed.
std::size_t UsunPorzuconeTymczasowe(const std::string& folder);

// Reads a whole regular file without waiting on a FIFO; a missing file is ENOENT.
[[nodiscard]] KodIO CzytajCalyPlik(const std::string& sciezka, std::string& tresc);

} // namespace trasograf
