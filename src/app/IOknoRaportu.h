#pragma once
// the statistics window TRaportFrm as the program's behaviour sees it.

namespace trasograf {

class IOknoRaportu {
public:
    virtual ~IOknoRaportu() = default;
};

} // namespace trasograf
