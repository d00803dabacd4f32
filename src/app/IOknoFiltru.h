#pragma once
// the search dialog TFiltrFrm as the program's behaviour sees it.

namespace trasograf {

class IOknoFiltru {
public:
    virtual ~IOknoFiltru() = default;
};

} // namespace trasograf
