#include "app/OdczytPamieci.h"

namespace trasograf {

void OdczytPamieci::WczytajDaneMnClick() {}

std::size_t OdczytPamieci::Bajty(std::string_view bajty) { return bajty.size(); }

void OdczytPamieci::DataTimeOutTmrTimer() {}

void OdczytPamieci::ZakonczOdczyt() {}

void OdczytPamieci::ZamknijPlik() {}

void OdczytPamieci::PrzerwijBledem() {}

} // namespace trasograf
