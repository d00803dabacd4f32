#include "app/PlikiTras.h"

namespace trasograf {

void PlikiTras::WczytajTraseMnClick() {}

void PlikiTras::ZapiszTraseMnClick() {}

void PlikiTras::ZapiszTraseJakoMnClick() {}

void PlikiTras::PokazTrase(const std::string& /*plik*/) {}

} // namespace trasograf
