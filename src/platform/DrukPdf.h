#pragma once
// The mileage log as a PDF file: A4, Polish texts in an embedded face, the table's header
// repeated on every page, the pages numbered.

#include "app/interfejsy/IOknoPrzejazdow.h"

namespace trasograf {

class DrukPdf : public IDrukEwidencji {
public:
    bool ZapiszPdf(const TabelaEwidencji& tabela, const std::string& plik,
                   std::string& blad) override;
};

} // namespace trasograf
