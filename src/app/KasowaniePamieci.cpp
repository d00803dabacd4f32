#include "app/KasowaniePamieci.h"

namespace trasograf {

void KasowaniePamieci::SkasujPamMnClick() {}

void KasowaniePamieci::PamiecSkasowana() {}

} // namespace trasograf
