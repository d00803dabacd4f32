/*
 * Fills in criteria from constant dates and hours, so the results are dereferenced unchecked;
 * DoGodz stops one millisecond short of midnight.
 */
#include "analysis/Kryteria.h"

#include "route/DataCzas.h"

namespace trasograf {

TKryteria KryteriaWszystko() {
    TKryteria k;
    k.OdDnia = *KodujDate(1900, 1, 1);
    k.DoDnia = *KodujDate(2100, 12, 1);
    k.OdGodz = 0;
    k.DoGodz = *KodujCzas(23, 59, 59, 999);
    k.OdV = 0;
    k.DoV = 200;
    k.PowerOnFiltr = false;
    k.DataBezGodziny = false;
    return k;
}

} // namespace trasograf
