// Command line of the simulated recorder, parsed without touching anything.
#pragma once

#include "symulator/Pamiec.h"
#include "symulator/Rejestrator.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace symulator {

struct Opcje {
    Ustawienia ustawienia;
    long pozycje = 100;
    bool pozycjePodane = false;
    bool pojemnoscPodana = false;
    bool ziarnoBledowPodane = false;
    std::uint32_t ziarno = 1;
    std::string plik;
    std::string symlink;
    std::string zapisz;
    std::vector<Wzorzec> wzorce;
    bool odpowiedziWDanych = false;
    bool dziennik = false;
    bool pomoc = false;
};

// The options, or the text of what is wrong with them.
std::variant<Opcje, std::string> CzytajOpcje(const std::vector<std::string>& argumenty);

// The memory the options ask for: loaded file bytes (when --plik is given) or a generated
// drive, then the reply strings written into it. Capacity grows to the count when needed.
std::variant<Pamiec, std::string> PrzygotujPamiec(Opcje& opcje,
                                                  const std::vector<std::uint8_t>* plik);

std::string Uzycie();

} // namespace symulator
