#pragma once
// the settings dialog TUstawFrm as the program's behaviour sees it.

namespace trasograf {

class IOknoUstawien {
public:
    virtual ~IOknoUstawien() = default;
};

} // namespace trasograf
