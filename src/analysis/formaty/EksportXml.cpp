/*
 * Writes the records of a view file as a GPX or a KML document. PunktRekordu checks each record
 * and converts it to a PunktMapy, and records it refuses are counted and left out; CzasyPunktow
 * then adds the zone offset to the point's local time. ZapiszGpx needs two passes, as the bounds
 * stand before the points, while ZapiszKml finds the end of each recording and lets SegmentKml
 * read its records again for every list. The text helpers write at a pointer and return the new
 * end, without a terminating zero, so the caller has to provide the room.
 */
#include "analysis/formaty/EksportXml.h"

#include "analysis/Filtr.h"
#include "analysis/formaty/PrzebiegEksportu.h"
#include "analysis/formaty/TekstXml.h"
#include "route/DataCzas.h"
#include "route/StrefaCzasu.h"

#include <cstring>

namespace trasograf {

namespace {

constexpr const char* Tworca = "Trasograf 1.0";

// A digit's value, or more than 9 for any other character.
unsigned Cyfra(char c) {
    // The cast to unsigned char makes characters below '0' wrap to large values, '/' to 255, so a
    // single comparison with 9 refuses everything but digits.
    return static_cast<unsigned char>(c - '0');
}

// v is set only when both characters are digits.
bool DwieCyfry(const char* z, int& v) {
    const unsigned a = Cyfra(z[0]), b = Cyfra(z[1]);
    if (a > 9 || b > 9)
        return false;
    v = static_cast<int>(a * 10 + b);
    return true;
}

// DDMM.mmmm and a hemisphere letter as millionths of a degree. 1/10000 of a minute is
// 1/600000 of a degree, so a millionth rounds it to within a third of its unit and the
// minute text comes back exactly from six decimals.
bool Wspolrzedna(const KrotkiTekst<10>& t, char ujemna, std::int32_t granica, std::int32_t& w) {
    // Any last letter other than `ujemna` counts as the positive hemisphere. On failure w keeps
    // its old value.
    int st = 0, mi = 0, f1 = 0, f2 = 0;
    if (t.Rozmiar() != 10 || t.Znaki[4] != '.' || !DwieCyfry(t.Znaki, st) ||
        !DwieCyfry(t.Znaki + 2, mi) || !DwieCyfry(t.Znaki + 5, f1) || !DwieCyfry(t.Znaki + 7, f2) ||
        mi >= 60)
        return false;
    // Everything is counted in 1/10000 of a minute: 5230.1234N gives 31200000 + 300000 + 1200 + 34
    // = 31501234, which the next step turns into 52502057, that is 52.502057 degrees.
    const std::int64_t jednostki = st * 600000LL + mi * 10000LL + f1 * 100LL + f2;
    // The product is even, so its remainder by 6 is 0, 2 or 4, and adding 3 before the division
    // rounds to the nearest.
    const auto mikro = static_cast<std::int32_t>((jednostki * 10 + 3) / 6); // never a half
    if (mikro > granica)
        return false;
    w = t.Znaki[9] == ujemna ? -mikro : mikro;
    return true;
}

// Keeps only the last two digits and expects v not to be negative; a value below 10 gets its
// leading zero.
void DwieCyfryTekstu(char* o, int v) {
    o[0] = static_cast<char>('0' + v / 10 % 10);
    o[1] = static_cast<char>('0' + v % 10);
}

// Fills exactly 10 characters; the year is split in two pairs, so it must have at most four
// digits.
void DataXsd(char* o, int rok, int miesiac, int dzien) {
    DwieCyfryTekstu(o, rok / 100);
    DwieCyfryTekstu(o + 2, rok % 100);
    o[4] = '-';
    DwieCyfryTekstu(o + 5, miesiac);
    o[7] = '-';
    DwieCyfryTekstu(o + 8, dzien);
}

void CzasDnia(char* o, int godzina, int minuta, int sekunda) {
    DwieCyfryTekstu(o, godzina);
    o[2] = ':';
    DwieCyfryTekstu(o + 3, minuta);
    o[5] = ':';
    DwieCyfryTekstu(o + 6, sekunda);
}

char* Kopiuj(char* o, std::string_view s) {
    std::memcpy(o, s.data(), s.size());
    return o + s.size();
}

// The digits come out lowest first and are then copied in reverse. Ten places hold the largest
// 32-bit value, and the do loop gives "0" for zero.
char* Liczba(char* o, std::uint32_t v) {
    char cyfry[10];
    int n = 0;
    do {
        cyfry[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        *o++ = cyfry[--n];
    return o;
}

// Millionths of a degree as decimal degrees with six decimals, "." as separator.
char* Stopnie(char* o, std::int32_t mikro) {
    std::uint32_t m = static_cast<std::uint32_t>(mikro);
    // The sign is written apart from the whole degrees, otherwise -500000 would lose it in its
    // whole part 0 instead of giving -0.500000.
    if (mikro < 0) {
        *o++ = '-';
        // Negating in 64 bits avoids the overflow that the lowest 32-bit value would cause.
        m = static_cast<std::uint32_t>(-static_cast<std::int64_t>(mikro));
    }
    o = Liczba(o, m / 1000000);
    *o++ = '.';
    std::uint32_t u = m % 1000000;
    // Filling from the right keeps the zeros after the point: 52000057 is written as 52.000057.
    for (int i = 5; i >= 0; --i) {
        o[i] = static_cast<char>('0' + u % 10);
        u /= 10;
    }
    return o + 6;
}

// km/h in m/s with two decimals: 1/100 m/s is 0.036 km/h, so the whole km/h come back.
char* PredkoscMs(char* o, int kmh) {
    // Adding 9, half of 18, rounds to the nearest: 50 km/h gives 25009 / 18 = 1389, written 13.89,
    // and 13.89 x 3.6 is 50.004. A negative speed must not get here; callers test for it first.
    const auto setne = static_cast<std::uint32_t>((kmh * 500 + 9) / 18); // kmh / 3.6 x 100
    o = Liczba(o, setne / 100);
    *o++ = '.';
    DwieCyfryTekstu(o, static_cast<int>(setne % 100));
    return o + 2;
}

// "+01:00" for an offset of one hour.
struct Strefa {
    char Znaki[6];
    explicit Strefa(int sekundy) {
        // The size of the offset is split without its sign, so -12600 seconds become 210 minutes
        // and "-03:30". Seconds beyond a whole minute are dropped.
        const int minuty = (sekundy < 0 ? -sekundy : sekundy) / 60;
        Znaki[0] = sekundy < 0 ? '-' : '+';
        DwieCyfryTekstu(Znaki + 1, minuty / 60);
        Znaki[3] = ':';
        DwieCyfryTekstu(Znaki + 4, minuty % 60);
    }
};

char* Czas(char* o, const PunktMapy& p, const Strefa& s) {
    o = Kopiuj(o, {p.Data, sizeof p.Data});
    *o++ = 'T';
    o = Kopiuj(o, {p.Czas, sizeof p.Czas});
    return Kopiuj(o, {s.Znaki, sizeof s.Znaki});
}

// The points' times with the offset of the zone at each, and how many of them fell in the hour
// that came twice.
class CzasyPunktow {
public:
    // The offset at moment 0 is made into text once and used only while the zone reports constant
    // hours.
    explicit CzasyPunktow(const StrefaCzasu& s) : strefa_(s), stala_(s.PrzesuniecieSekund(0)) {}
    // Licz: the point is one of the records, counted once.
    char* Pisz(char* o, const PunktMapy& p, bool licz = false) {
        // With constant hours no conversion is needed for each point, and the count of ambiguous
        // times stays 0.
        if (strefa_.StaleGodziny())
            return Czas(o, p, stala_);
        const ChwilaUtc c = strefa_.NaUtc(p.Lokalny);
        // A KML document writes some points several times, so only the call that asks for counting
        // may raise the number.
        if (licz && c.Dwuznaczna)
            ++dwuznaczne_;
        return Czas(o, p, Strefa(c.Przesuniecie));
    }
    std::int64_t Dwuznaczne() const { return dwuznaczne_; }

private:
    StrefaCzasu strefa_;
    Strefa stala_;
    std::int64_t dwuznaczne_ = 0;
};

// yyyy-mm-ddThh:mm:ssZ of a moment.
std::string CzasUtcXsd(std::int64_t utc) {
    const std::int64_t dni = DobaSekundy(utc);
    const auto s = static_cast<int>(utc - dni * 86400);
    const DataKalendarza d = DataZDni(dni);
    // The date, the T and the time fill 19 characters; the Z is added to the finished string.
    char t[20];
    DataXsd(t, d.Rok, d.Miesiac, d.Dzien);
    t[10] = 'T';
    CzasDnia(t + 11, s / 3600, s / 60 % 60, s % 60);
    return std::string(t, 19) + "Z";
}

// dd/mm/yyyy hh:mm:ss, as the program shows dates.
char* CzasPolski(char* o, const PunktMapy& p) {
    const char* d = p.Data;
    // Takes the parts of yyyy-mm-dd in reverse order: 2024-05-17 becomes 17/05/2024.
    const char tekst[] = {d[8], d[9], '/', d[5], d[6], '/', d[0], d[1], d[2], d[3], ' '};
    o = Kopiuj(o, {tekst, sizeof tekst});
    return Kopiuj(o, {p.Czas, sizeof p.Czas});
}

} // namespace

// On false w may already be partly overwritten, as the latitude is stored before the longitude is
// checked, so callers use it only after true.
bool PunktRekordu(const TPozycja& p, PunktMapy& w) {
    const KrotkiTekst<8>& d = p.Data;
    int dzien = 0, miesiac = 0, rr = 0;
    if (d.Rozmiar() != 8 || d.Znaki[2] != '/' || d.Znaki[5] != '/' || !DwieCyfry(d.Znaki, dzien) ||
        !DwieCyfry(d.Znaki + 3, miesiac) || !DwieCyfry(d.Znaki + 6, rr))
        return false;
    // The full year is needed before the day can be checked, because the length of February
    // depends on it.
    const int rok = RokZDwochCyfr(rr);
    if (miesiac < 1 || miesiac > 12 || dzien < 1 || dzien > DniMiesiaca(rok, miesiac))
        return false;
    const KrotkiTekst<8>& g = p.Godzina;
    int godzina = 0, minuta = 0, sekunda = 0;
    if (g.Rozmiar() != 8 || g.Znaki[2] != ':' || g.Znaki[5] != ':' ||
        !DwieCyfry(g.Znaki, godzina) || !DwieCyfry(g.Znaki + 3, minuta) ||
        !DwieCyfry(g.Znaki + 6, sekunda) || godzina > 23 || minuta > 59 || sekunda > 59)
        return false;
    if (!Wspolrzedna(p.Szerokosc, 'S', 90'000'000, w.Szerokosc) ||
        !Wspolrzedna(p.Dlugosc, 'W', 180'000'000, w.Dlugosc))
        return false;
    DataXsd(w.Data, rok, miesiac, dzien);
    // The time was checked to be hh:mm:ss above, so its characters are copied as they stand.
    std::memcpy(w.Czas, g.Znaki, sizeof w.Czas);
    // The recorder's clock reading in seconds, with no zone applied: 01:02:03 adds 3723 to the
    // seconds of the whole days. CzasyPunktow derives the offset from it.
    w.Lokalny = DniOdEpoki(rok, miesiac, dzien) * 86400 + godzina * 3600 + minuta * 60 + sekunda;
    int v = 0;
    // An unreadable speed does not cost the point: -1 marks it, and the writers then give no
    // speed.
    w.Predkosc = PredkoscCyframi(p.Predkosc, v) ? v : -1;
    return true;
}

std::string CzasXsd(const PunktMapy& p, const StrefaCzasu& strefa) {
    char bufor[32];
    CzasyPunktow czasy(strefa);
    return std::string(bufor, static_cast<std::size_t>(czasy.Pisz(bufor, p) - bufor));
}

WynikEksportuXml ZapiszGpx(const std::string& widok, const std::string& cel,
                           const OpcjeEksportuXml& o, const char* tekstPostepu, IPostep& postep) {
    WynikEksportuXml w;
    PrzebiegEksportu wy(widok, cel, tekstPostepu, postep);
    // The document is not created until the view has been opened and read once, so a failure in
    // either leaves Utworzony false.
    if (!wy.Dozwolony() || !wy.OtworzWidok())
        return w;
    const std::int64_t n = wy.Ilosc();

    // The bounds come first in the document: one pass over the view finds them.
    PunktMapy m;
    std::int32_t minSz = 0, maxSz = 0, minDl = 0, maxDl = 0;
    std::int64_t dobre = 0;
    // The two passes share one progress scale of 2 * n: this one starts at 0, the writing pass at
    // n.
    const bool czytany = wy.Widok().Przejdz(
        [&](std::int64_t, const TPozycja& p) {
            if (!PunktRekordu(p, m))
                return;
            // The first good point sets all four bounds; starting from the zeros would stretch the
            // rectangle to the point 0, 0.
            if (dobre++ == 0) {
                minSz = maxSz = m.Szerokosc;
                minDl = maxDl = m.Dlugosc;
            }
            minSz = m.Szerokosc < minSz ? m.Szerokosc : minSz;
            maxSz = m.Szerokosc > maxSz ? m.Szerokosc : maxSz;
            minDl = m.Dlugosc < minDl ? m.Dlugosc : minDl;
            maxDl = m.Dlugosc > maxDl ? m.Dlugosc : maxDl;
        },
        0, 2 * n);
    if (!czytany || !wy.UtworzDokument()) {
        (void)wy.Zamknij();
        return w;
    }
    w.Utworzony = true;
    CzasyPunktow czasy(o.Strefa);
    const std::string nazwa = TekstXml(o.Nazwa);
    std::string naglowek = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<gpx version=\"1.1\" creator=\"";
    naglowek += Tworca;
    naglowek += "\" xmlns=\"http://www.topografix.com/GPX/1/1\""
                " xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\""
                " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                " xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1"
                " http://www.topografix.com/GPX/1/1/gpx.xsd"
                " http://www.garmin.com/xmlschemas/TrackPointExtension/v2"
                " http://www.garmin.com/xmlschemas/TrackPointExtensionv2.xsd\">\n"
                " <metadata>\n  <name>";
    naglowek += nazwa;
    naglowek += "</name>\n  <time>";
    naglowek += CzasUtcXsd(o.CzasEksportuUtc);
    naglowek += "</time>\n";
    wy.Pisz(naglowek);
    // Without a single convertible record there is no rectangle, and the element is left out.
    if (dobre > 0) {
        char* z = Kopiuj(wy.Miejsce(), "  <bounds minlat=\"");
        z = Stopnie(z, minSz);
        z = Kopiuj(z, "\" minlon=\"");
        z = Stopnie(z, minDl);
        z = Kopiuj(z, "\" maxlat=\"");
        z = Stopnie(z, maxSz);
        z = Kopiuj(z, "\" maxlon=\"");
        z = Stopnie(z, maxDl);
        wy.Dopisano(Kopiuj(z, "\"/>\n"));
    }
    wy.Pisz(" </metadata>\n <trk>\n  <name>" + nazwa + "</name>\n");

    // A segment is opened only when a point is about to be written, so none is empty. If a
    // power-on record is refused, the flag waits and the next good record opens the segment.
    bool nowySegment = true, segmentOtwarty = false;
    (void)wy.PiszRekordy(
        [&](char* z, std::int64_t, const TPozycja& p) {
            // A recording starts at its power-on record, even one that is left out.
            nowySegment = nowySegment || p.Wlaczenie != 0;
            // Returning z unchanged adds nothing to the document for this record.
            if (!PunktRekordu(p, m)) {
                ++w.Pominiete;
                return z;
            }
            if (nowySegment) {
                if (segmentOtwarty)
                    z = Kopiuj(z, "  </trkseg>\n");
                z = Kopiuj(z, "  <trkseg>\n");
                segmentOtwarty = true;
                nowySegment = false;
            }
            z = Kopiuj(z, "   <trkpt lat=\"");
            z = Stopnie(z, m.Szerokosc);
            z = Kopiuj(z, "\" lon=\"");
            z = Stopnie(z, m.Dlugosc);
            z = Kopiuj(z, "\"><time>");
            // Each record is written once here, so this is where its ambiguous time is counted.
            z = czasy.Pisz(z, m, true);
            z = Kopiuj(z, "</time>");
            if (m.Predkosc >= 0) {
                z = Kopiuj(z, "<extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>");
                z = PredkoscMs(z, m.Predkosc);
                z = Kopiuj(z, "</gpxtpx:speed></gpxtpx:TrackPointExtension></extensions>");
            }
            ++w.Punkty;
            return Kopiuj(z, "</trkpt>\n");
        },
        n, 2 * n);
    // The loop closes a segment only when the next one opens, so the last is closed here.
    if (segmentOtwarty)
        wy.Pisz("  </trkseg>\n");
    wy.Pisz(" </trk>\n</gpx>\n");
    w.Pelny = wy.Zamknij();
    w.Dwuznaczne = czasy.Dwuznaczne();
    return w;
}

namespace {

// One recording of the KML document: its records are read once for each list it writes.
class SegmentKml {
public:
    // Both references are kept, so the writer and the time converter must outlive this object.
    SegmentKml(PrzebiegEksportu& wy, CzasyPunktow& c) : wy_(wy), czasy_(c) {}

    // Records are taken from the half-open range [od, doKonca), counted from 0. The times,
    // positions and speeds of a gx:Track are separate lists matched by place, so all three must
    // cover the same records in the same order.
    void Zapisz(std::int64_t od, std::int64_t doKonca, const PunktMapy& pierwszy,
                const PunktMapy& ostatni, int numer) {
        Punkt("Początek: ", pierwszy);
        char* z = Kopiuj(wy_.Miejsce(), " <Placemark>\n  <name>Rejestracja ");
        z = Liczba(z, static_cast<std::uint32_t>(numer));
        z = Kopiuj(z, "</name>\n  <TimeSpan><begin>");
        z = czasy_.Pisz(z, pierwszy);
        z = Kopiuj(z, "</begin><end>");
        z = czasy_.Pisz(z, ostatni);
        // The track alone is the recording's geometry: viewers draw it as a line, and a line of the
        // same points beside it is read by other programs as a second track with invented times.
        z = Kopiuj(z, "</end></TimeSpan>\n  <styleUrl>#trasa</styleUrl>\n   <gx:Track>\n");
        wy_.Dopisano(z);
        // Only the list of times counts ambiguous points; the start, end and span times repeat
        // points of this list.
        Lista(od, doKonca, [this](char* o, const PunktMapy& m) {
            o = Kopiuj(o, "    <when>");
            o = czasy_.Pisz(o, m, true);
            return Kopiuj(o, "</when>\n");
        });
        Lista(od, doKonca, [](char* o, const PunktMapy& m) {
            o = Kopiuj(o, "    <gx:coord>");
            // Longitude goes first, and here spaces part the values, while the coordinates of a
            // Point use commas.
            o = Stopnie(o, m.Dlugosc);
            *o++ = ' ';
            o = Stopnie(o, m.Szerokosc);
            return Kopiuj(o, " 0</gx:coord>\n");
        });
        wy_.Pisz("    <ExtendedData><SchemaData schemaUrl=\"#predkosc\">"
                 "<gx:SimpleArrayData name=\"speed\">\n");
        Lista(od, doKonca, [](char* o, const PunktMapy& m) {
            // The empty value holds the place; without it every later speed would move to an
            // earlier point.
            if (m.Predkosc < 0)
                return Kopiuj(o, "     <gx:value></gx:value>\n");
            o = Kopiuj(o, "     <gx:value>");
            o = PredkoscMs(o, m.Predkosc);
            return Kopiuj(o, "</gx:value>\n");
        });
        wy_.Pisz("    </gx:SimpleArrayData></SchemaData></ExtendedData>\n   </gx:Track>\n");
        wy_.Pisz(" </Placemark>\n");
        Punkt("Koniec: ", ostatni);
    }

private:
    template <class Element> void Lista(std::int64_t od, std::int64_t doKonca, Element element) {
        TPozycja p;
        PunktMapy m;
        // Refused records are skipped by the same test in each list, which keeps the lists equally
        // long. A write error or a failed read ends the loop early.
        for (std::int64_t i = od; i < doKonca && !wy_.BladZapisu() && wy_.Widok().Czytaj(i, p); ++i)
            if (PunktRekordu(p, m))
                wy_.Dopisano(element(wy_.Miejsce(), m));
    }

    void Punkt(const char* nazwa, const PunktMapy& m) {
        char* z = Kopiuj(wy_.Miejsce(), " <Placemark>\n  <name>");
        z = Kopiuj(z, nazwa);
        z = CzasPolski(z, m);
        z = Kopiuj(z, "</name>\n  <TimeStamp><when>");
        z = czasy_.Pisz(z, m);
        z = Kopiuj(z, "</when></TimeStamp>\n  <Point><coordinates>");
        z = Stopnie(z, m.Dlugosc);
        *z++ = ',';
        z = Stopnie(z, m.Szerokosc);
        wy_.Dopisano(Kopiuj(z, "</coordinates></Point>\n </Placemark>\n"));
    }

    PrzebiegEksportu& wy_;
    CzasyPunktow& czasy_;
};

} // namespace

WynikEksportuXml ZapiszKml(const std::string& widok, const std::string& cel,
                           const OpcjeEksportuXml& o, const char* tekstPostepu, IPostep& postep) {
    WynikEksportuXml w;
    PrzebiegEksportu wy(widok, cel, tekstPostepu, postep);
    if (!wy.Dozwolony() || !wy.OtworzWidok())
        return w;
    // Unlike GPX, nothing ahead of the points depends on them, so the document is begun before any
    // record is read.
    if (!wy.UtworzDokument()) {
        (void)wy.Zamknij();
        return w;
    }
    w.Utworzony = true;
    wy.Pisz("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<kml xmlns=\"http://www.opengis.net/kml/2.2\""
            " xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n"
            "<Document>\n <name>" +
            TekstXml(o.Nazwa) +
            "</name>\n"
            " <Style id=\"trasa\"><LineStyle><color>ff0000ff</color><width>4</width></LineStyle>"
            "</Style>\n"
            " <Schema id=\"predkosc\"><gx:SimpleArrayField name=\"speed\" type=\"float\">"
            "<displayName>Prędkość (m/s)</displayName></gx:SimpleArrayField></Schema>\n");

    CzasyPunktow czasy(o.Strefa);
    SegmentKml segment(wy, czasy);
    PunktMapy m, pierwszy, ostatni;
    int numer = 0;
    // A recording runs from its power-on record to the next one; it is written once its last
    // record is known, reading its records again for each list.
    std::int64_t od = 0, punkty = 0;
    // A recording without good points writes nothing and takes no number: with 10, 0 and 5 points
    // the names are 1 and 2. The start still moves on, so its records do not fall into the next
    // recording.
    const auto ZapiszNagranie = [&](std::int64_t doKonca) {
        if (punkty > 0) {
            segment.Zapisz(od, doKonca, pierwszy, ostatni, ++numer);
            w.Punkty += punkty;
        }
        od = doKonca;
        punkty = 0;
    };
    const bool calaTrasa = wy.Przejdz([&](std::int64_t nr, const TPozycja& p) {
        // nr counts from 1, file indices from 0. The test i > od keeps a recording's own power-on
        // record from closing it: with power-on at 0 and 40, record 40 writes [0, 40) and starts
        // the next. This comes before the conversion, so a refused power-on record still parts two
        // recordings.
        if (const std::int64_t i = nr - 1; i > od && p.Wlaczenie != 0) {
            ZapiszNagranie(i);
            // The lists read the view again inside this pass, and a failure there has to end the
            // pass as well.
            if (wy.Widok().BladOdczytu())
                return false;
        }
        if (!PunktRekordu(p, m)) {
            ++w.Pominiete;
            return true;
        }
        if (punkty++ == 0)
            pierwszy = m;
        ostatni = m;
        return true;
    });
    // No later power-on record closes the last recording, so it is written here, but only if the
    // pass reached the end.
    if (calaTrasa)
        ZapiszNagranie(wy.Ilosc());
    wy.Pisz("</Document>\n</kml>\n");
    w.Pelny = wy.Zamknij();
    w.Dwuznaczne = czasy.Dwuznaczne();
    return w;
}

} // namespace trasograf
