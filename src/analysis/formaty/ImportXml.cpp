// GPX and KML through expat: a streaming parser, so that a track of any length is read in
// pieces and its points go to the record file one by one.

#include "analysis/formaty/CzytnikiTras.h"
#include "analysis/formaty/KolejkaPlikowa.h"
#include "analysis/formaty/PolaPlikow.h"
#include "route/Liczby.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace trasograf {

namespace {

// 1,048,576 timed waypoints at most. They wait in memory until the end of the file, and KoniecGpx
// passes over any beyond this number without an error.
constexpr std::size_t NajwiecejPunktowWpt = 1 << 20; // a waypoint file is a list, not a log

// Elements are told by their local names, whatever prefix their namespace has: a GPX or KML
// reader needs no more, and expat reads a third faster without resolving namespaces.
// A local name: "gx:Track" is Track.
struct Nazwa {
    const char* Znaki;
    bool operator==(const char* t) const { return std::strcmp(Znaki, t) == 0; }
};

Nazwa NazwaLokalna(const XML_Char* pelna) {
    const char* dwukropek = std::strrchr(pelna, ':');
    return {dwukropek ? dwukropek + 1 : pelna};
}

// Expat hands over names and values in turn, with a null after the last pair, hence the step of
// two. The name is compared whole, so an attribute written with a prefix does not match. The
// result points into expat's own memory and is good only during the callback.
const XML_Char* Atrybut(const XML_Char** atrybuty, std::string_view nazwa) {
    for (int i = 0; atrybuty[i]; i += 2)
        if (nazwa == atrybuty[i])
            return atrybuty[i + 1];
    return nullptr;
}

// The two single-byte encodings Polish programs write besides UTF-8; expat knows only the
// Latin-1 and Unicode ones by itself.
constexpr int Cp1250[128] = {
    0x20AC, -1,     0x201A, -1,     0x201E, 0x2026, 0x2020, 0x2021, -1,     0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, -1,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    -1,     0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
// Starts at byte 0xA0, not 0x80 as Cp1250 does, so the index is the byte less 160.
constexpr int Iso88592[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164,
    0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170,
    0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Setting bit 0x20 folds the case of ASCII letters. The loop ends with the shorter name, and the
// last comparison holds only if both ended there: "cp125" is not "cp1250".
bool TaSamaNazwa(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if ((*a | 0x20) != (*b | 0x20))
            return false;
    return *a == *b;
}

// Expat calls this for a declared encoding it does not know. With an error returned here the parse
// fails, and BladSkladni tells of it like any other fault in the document.
int XMLCALL NieznaneKodowanie(void*, const XML_Char* nazwa, XML_Encoding* info) {
    const bool cp1250 = TaSamaNazwa(nazwa, "windows-1250") || TaSamaNazwa(nazwa, "cp1250");
    const bool iso = TaSamaNazwa(nazwa, "iso-8859-2") || TaSamaNazwa(nazwa, "latin2");
    if (!cp1250 && !iso)
        return XML_STATUS_ERROR;
    // Byte 0xB9 is 185, so windows-1250 takes entry 57, 0x0105; ISO 8859-2 has the same letter at
    // 0xB1, entry 17. An entry of -1 makes expat refuse the byte as malformed, and the ISO bytes
    // 128 to 159 stand for themselves.
    for (int i = 0; i < 256; ++i)
        info->map[i] = i < 128 ? i : cp1250 ? Cp1250[i - 128] : i < 160 ? i : Iso88592[i - 160];
    info->data = nullptr;
    // No converter is needed, since the map gives no byte as the start of a longer sequence.
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// A time that could not be read is queued too, with Jest false, so that those after it still meet
// their own places. Both structs go to a file as raw bytes and must stay trivially copyable.
struct Chwila {
    std::int64_t Utc;
    bool Jest;
};
struct Miejsce {
    double Dlugosc, Szerokosc;
    bool Jest;
};

// Reads one document: the state is not reset between calls of Czytaj. Expat's callbacks count the
// depth of open elements, gather the text of the few fields wanted and turn them into points. GPX
// points go out as they close, while KML times and places wait in two queues to be paired. Any
// failure sets przerwany_, after which the handlers do nothing but keep the depth.
class CzytnikXml {
public:
    CzytnikXml(ZapisPunktow& zapis, PostepCzytania& postep, WynikImportu& w)
        : zapis_(zapis), postep_(postep), w_(w) {}

    void Czytaj(PlikWejsciowy& plik) {
        // Frees the parser on every return. parser_ is a plain copy for the callbacks, which run
        // only inside XML_Parse.
        std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> p(
            XML_ParserCreate(nullptr), &XML_ParserFree);
        if (!p) {
            postep_.Blad(ENOMEM);
            w_.Blad = BladImportu::Dostep;
            return;
        }
        parser_ = p.get();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &CzytnikXml::Poczatek, &CzytnikXml::Koniec);
        XML_SetCharacterDataHandler(parser_, &CzytnikXml::Znaki);
        XML_SetUnknownEncodingHandler(parser_, &NieznaneKodowanie, nullptr);
        XML_SetEntityDeclHandler(parser_, &CzytnikXml::Encja);
        for (;;) {
            // An empty piece means either the end of the file or a failed read, and only Kod()
            // tells them apart. At a true end the empty piece still goes to expat as the last one,
            // which is how a document cut short is found.
            const std::string_view porcja = plik.Porcja();
            const bool ostatnia = porcja.empty();
            if (ostatnia && plik.Kod() != IO_OK)
                return; // the read error is told by the caller
            const auto stan = XML_Parse(parser_, porcja.data(), static_cast<int>(porcja.size()),
                                        ostatnia ? XML_TRUE : XML_FALSE);
            // Asked before the status is looked at, so each piece counts as a step, but a refusal
            // is heeded last: a syntax error goes before it, and a file already read to its end is
            // not reported as interrupted.
            const bool dalej = postep_.Krok();
            if (stan != XML_STATUS_OK) {
                // XML_StopParser also makes XML_Parse return an error. With przerwany_ set, the
                // cause lies elsewhere and must not be overwritten with a syntax error.
                if (!przerwany_)
                    BladSkladni();
                return;
            }
            if (ostatnia)
                return;
            if (!dalej) {
                w_.Blad = BladImportu::Przerwany;
                return;
            }
        }
    }

private:
    // The field whose text is being gathered. With Brak, Znaki drops the text.
    enum class Pole { Brak, Czas, Predkosc, Kiedy, Wspolrzedna, Wartosc, Wspolrzedne, Od, Do };

    // Expat is a C library and takes plain functions, so these three pass each call on to the
    // object that XML_SetUserData stored as d.
    static void XMLCALL Poczatek(void* d, const XML_Char* nazwa, const XML_Char** atrybuty) {
        static_cast<CzytnikXml*>(d)->Poczatek(NazwaLokalna(nazwa), atrybuty);
    }
    static void XMLCALL Koniec(void* d, const XML_Char* nazwa) {
        static_cast<CzytnikXml*>(d)->Koniec(NazwaLokalna(nazwa));
    }
    static void XMLCALL Znaki(void* d, const XML_Char* s, int n) {
        static_cast<CzytnikXml*>(d)->Znaki(std::string_view(s, static_cast<std::size_t>(n)));
    }

    // An external entity would read another file or address into the track: the document is
    // refused at its declaration, whether or not it is used.
    static void XMLCALL Encja(void* d, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                              const XML_Char* systemId, const XML_Char*, const XML_Char*) {
        auto* c = static_cast<CzytnikXml*>(d);
        if (systemId && !c->przerwany_) {
            c->w_.Blad = BladImportu::EncjaZewnetrzna;
            c->Przerwij();
        }
    }

    // Expat's entity expansion limit is no syntax error: a well-formed document is refused.
    void BladSkladni() {
        const XML_Error kod = XML_GetErrorCode(parser_);
        if (kod == XML_ERROR_AMPLIFICATION_LIMIT_BREACH) {
            w_.Blad = BladImportu::RozwinieciaEncji;
            return;
        }
        w_.Blad = BladImportu::SkladniaXml;
        w_.Linia = static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_));
        w_.Opis = OpisBleduXml(kod);
    }

    // Stops the parser: a write failed, or the document is refused or no track at all.
    void Przerwij() {
        // Set before the stop, because expat may still deliver a few callbacks after it, such as
        // the end of an empty element. XML_FALSE makes the stop final: the parse cannot be
        // resumed.
        przerwany_ = true;
        XML_StopParser(parser_, XML_FALSE);
    }

    void Punkt(const PunktTrasy& p) {
        if (!przerwany_ && !zapis_.Punkt(p))
            Przerwij();
    }

    // The depth is kept so that only the field's own end tag closes it. Text of an element nested
    // in the field is gathered with the rest.
    void Zbieraj(Pole p) {
        pole_ = p;
        glebokoscPola_ = glebokosc_;
        tekst_.clear();
        zaDlugi_ = false;
    }

    void Poczatek(Nazwa n, const XML_Char** atrybuty) {
        // Counted even after a stop, to stay level with the decrement in Koniec.
        ++glebokosc_;
        if (przerwany_)
            return;
        if (glebokosc_ == 1) {
            if (n == "gpx") {
                w_.Format = FormatImportu::Gpx;
            } else if (n == "kml") {
                w_.Format = FormatImportu::Kml;
            } else {
                w_.Blad = BladImportu::InnyXml;
                Przerwij();
            }
            return;
        }
        if (w_.Format == FormatImportu::Gpx)
            PoczatekGpx(n, atrybuty);
        else
            PoczatekKml(n, atrybuty);
    }

    void Koniec(Nazwa n) {
        if (!przerwany_) {
            if (pole_ != Pole::Brak && glebokosc_ == glebokoscPola_)
                KoniecPola();
            if (w_.Format == FormatImportu::Gpx)
                KoniecGpx(n);
            else if (w_.Format == FormatImportu::Kml)
                KoniecKml(n);
        }
        // Lowered last, so that the end handlers see the same depth as the start of their element
        // did.
        --glebokosc_;
    }

    void Znaki(std::string_view s) {
        if (pole_ == Pole::Brak || przerwany_)
            return;
        // Coordinates may run to any length, so they are cut into tuples at once and never
        // gathered in tekst_.
        if (pole_ == Pole::Wspolrzedne) {
            Krotki(s);
            return;
        }
        // Expat may split one text over several calls, so the limit is on the sum. Once set,
        // zaDlugi_ stays until the next field, and KoniecPola then ignores whatever was gathered.
        if (tekst_.size() + s.size() > 256)
            zaDlugi_ = true;
        else
            tekst_.append(s);
    }

    // GPX: trk/trkseg/trkpt and rte/rtept, with time and a speed of any extension.
    void PoczatekGpx(Nazwa n, const XML_Char** atrybuty) {
        // For a point at depth 4 a time counts only at depth 5, so one deeper in an extension does
        // not replace the point's own. A speed is taken at any depth. Nothing inside a point opens
        // another.
        if (glebokoscPunktu_ > 0) {
            if (n == "time" && glebokosc_ == glebokoscPunktu_ + 1)
                Zbieraj(Pole::Czas);
            else if (n == "speed")
                Zbieraj(Pole::Predkosc);
            return;
        }
        if (n == "trkseg" || n == "rte") {
            zapis_.NowySegment();
        } else if (n == "trkpt" || n == "rtept" || (n == "wpt" && glebokosc_ == 2)) {
            glebokoscPunktu_ = glebokosc_;
            wpt_ = n == "wpt";
            // Stays set for the whole file: a single track or route point is enough for the
            // waypoints to be left out.
            punktSladu_ = punktSladu_ || !wpt_;
            // A fresh point, so that no time or speed is carried over from the one before. If lat
            // or lon is missing, that coordinate stays empty and the point is still written.
            punkt_ = PunktTrasy{};
            const XML_Char* lat = Atrybut(atrybuty, "lat");
            const XML_Char* lon = Atrybut(atrybuty, "lon");
            if (lat)
                punkt_.Szerokosc = LiczbaXml(lat);
            if (lon)
                punkt_.Dlugosc = LiczbaXml(lon);
        }
    }

    // Track and route points are written as they close. Waypoints have to wait for the end of the
    // root element, since a track may still follow them; those without a time are dropped, having
    // no place in the order.
    void KoniecGpx(Nazwa) {
        if (glebokoscPunktu_ > 0 && glebokosc_ == glebokoscPunktu_) {
            glebokoscPunktu_ = 0;
            if (!wpt_)
                Punkt(punkt_);
            else if (punkt_.CzasUtc && punktyWpt_.size() < NajwiecejPunktowWpt)
                punktyWpt_.push_back(punkt_);
        } else if (glebokosc_ == 1 && !punktSladu_ && !punktyWpt_.empty()) {
            // A file of waypoints only: the timed ones are one recording, in time order.
            std::stable_sort(
                punktyWpt_.begin(), punktyWpt_.end(),
                [](const PunktTrasy& a, const PunktTrasy& b) { return *a.CzasUtc < *b.CzasUtc; });
            zapis_.NowySegment();
            for (const PunktTrasy& p : punktyWpt_)
                Punkt(p);
        }
    }

    // KML: gx:Track (when, gx:coord, the "speed" array) and LineString coordinates.
    void PoczatekKml(Nazwa n, const XML_Char** atrybuty) {
        // The span and the track belong to one placemark; without this reset its neighbour would
        // inherit them.
        if (n == "Placemark") {
            slad_ = false;
            przedzial_ = false;
            czasOd_.reset();
            czasDo_.reset();
        } else if (n == "TimeSpan") {
            przedzial_ = true;
        } else if (przedzial_ && (n == "begin" || n == "end")) {
            Zbieraj(n == "begin" ? Pole::Od : Pole::Do);
        } else if (n == "Track") {
            // Times and places left by an earlier track or line must go, or they would pair with
            // this one's.
            slad_ = true;
            glebokoscSladu_ = glebokosc_;
            czasy_.Wyczysc();
            miejsca_.Wyczysc();
            zapis_.NowySegment();
        } else if (glebokoscSladu_ > 0) {
            // Only direct children of the track are queued, each list in the order of the file.
            if (n == "when" && glebokosc_ == glebokoscSladu_ + 1)
                Zbieraj(Pole::Kiedy);
            else if (n == "coord" && glebokosc_ == glebokoscSladu_ + 1)
                Zbieraj(Pole::Wspolrzedna);
            else if (n == "SimpleArrayData")
                predkosci_ = Atrybut(atrybuty, "name") &&
                             std::string_view(Atrybut(atrybuty, "name")) == "speed";
            else if (n == "value" && predkosci_)
                Zbieraj(Pole::Wartosc);
        } else if (n == "LineString" && !slad_) {
            // A line beside a track of the same placemark draws the same points again.
            linia_ = true;
            zapis_.NowySegment();
            // A line has no times of its own: with its placemark's span they are spread over
            // it, once the number of points is known.
            rozlozona_ = czasOd_ && czasDo_ && *czasDo_ >= *czasOd_;
            // The line's points use the queue of the track's places, so it has to start empty.
            punktyLinii_ = 0;
            miejsca_.Wyczysc();
        } else if (n == "coordinates" && linia_) {
            Zbieraj(Pole::Wspolrzedne);
            krotka_.clear();
        }
    }

    void KoniecKml(Nazwa n) {
        if (n == "Track" && glebokosc_ == glebokoscSladu_) {
            glebokoscSladu_ = 0;
            predkosci_ = false;
            Chwila c{};
            Miejsce m{};
            // Writes what the speeds did not take. With three times, three places and two speeds,
            // two points are already out and the third goes now without a speed. Where one list is
            // longer, its surplus gives points with only a time or only a place.
            while (!przerwany_ && (!czasy_.Pusta() || !miejsca_.Pusta())) {
                const bool jestCzas = !czasy_.Pusta(), jestMiejsce = !miejsca_.Pusta();
                // A queue is asked only when it is not empty, so false here means that its file
                // could not be read.
                if ((jestCzas && !czasy_.Zdejmij(c)) || (jestMiejsce && !miejsca_.Zdejmij(m))) {
                    BladKolejki();
                    return;
                }
                PunktSladu(jestCzas ? &c : nullptr, jestMiejsce ? &m : nullptr, std::nullopt);
            }
        } else if (n == "SimpleArrayData") {
            predkosci_ = false;
        } else if (n == "TimeSpan") {
            przedzial_ = false;
        } else if (n == "LineString") {
            linia_ = false;
            // The coordinates element has closed by now and queued its last tuple, so punktyLinii_
            // is final.
            if (rozlozona_)
                LiniaWPrzedziale();
            rozlozona_ = false;
        }
    }

    void KoniecPola() {
        const Pole p = pole_;
        pole_ = Pole::Brak;
        // Text over the limit is passed on as empty, not shortened: the start of a long number
        // could still read as a number.
        const std::string_view t = zaDlugi_ ? std::string_view() : std::string_view(tekst_);
        switch (p) {
        case Pole::Czas:
            punkt_.CzasUtc = CzasXsdNaUtc(t);
            break;
        case Pole::Predkosc:
            // From metres per second to km/h: 10 becomes 36.
            if (const auto v = LiczbaXml(t))
                punkt_.PredkoscKmh = *v * 3.6;
            break;
        case Pole::Kiedy: {
            const auto c = CzasXsdNaUtc(t);
            if (!czasy_.Dodaj({c.value_or(0), c.has_value()}))
                BladKolejki();
            break;
        }
        case Pole::Wspolrzedna: {
            Miejsce m{0, 0, false};
            WspolrzedneSladu(t, m);
            if (!miejsca_.Dodaj(m))
                BladKolejki();
            break;
        }
        case Pole::Wartosc: {
            // The speeds close the lists: each pairs the oldest time and place still waiting.
            std::optional<double> v = LiczbaXml(t);
            if (v)
                *v *= 3.6;
            // A speed with no pair waiting is dropped. An unreadable speed still takes its pair,
            // which keeps the following ones in step.
            if (czasy_.Pusta() || miejsca_.Pusta())
                break;
            Chwila c{};
            Miejsce m{};
            if (!czasy_.Zdejmij(c) || !miejsca_.Zdejmij(m)) {
                BladKolejki();
                break;
            }
            PunktSladu(&c, &m, v);
            break;
        }
        case Pole::Wspolrzedne:
            // The last tuple often has no blank after it, so the end of the element closes it.
            KoniecKrotki();
            break;
        case Pole::Od:
            czasOd_ = CzasXsdNaUtc(t);
            break;
        case Pole::Do:
            czasDo_ = CzasXsdNaUtc(t);
            break;
        case Pole::Brak:
            break;
        }
    }

    // Whatever is absent or unreadable stays empty in the point, which is written all the same.
    void PunktSladu(const Chwila* c, const Miejsce* m, std::optional<double> predkosc) {
        PunktTrasy p;
        if (c && c->Jest)
            p.CzasUtc = c->Utc;
        if (m && m->Jest) {
            p.Dlugosc = m->Dlugosc;
            p.Szerokosc = m->Szerokosc;
        }
        p.PredkoscKmh = predkosc;
        Punkt(p);
    }

    // "lon lat alt" of a gx:coord.
    static void WspolrzedneSladu(std::string_view t, Miejsce& m) {
        // Each call cuts the next word off t, so the two calls below must keep their order. "21.01
        // 52.23 110" gives longitude 21.01 and latitude 52.23; the altitude is never read.
        const auto slowo = [&t]() {
            while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' ||
                                  t.front() == '\r'))
                t.remove_prefix(1);
            std::size_t k = 0;
            while (k < t.size() && t[k] != ' ' && t[k] != '\t' && t[k] != '\n' && t[k] != '\r')
                ++k;
            const std::string_view s = t.substr(0, k);
            t.remove_prefix(k);
            return s;
        };
        const auto dl = LiczbaXml(slowo());
        const auto sz = LiczbaXml(slowo());
        if (dl && sz)
            m = {*dl, *sz, true};
    }

    // LineString coordinates: "lon,lat[,alt]" tuples between blanks, taken as they stream in.
    void Krotki(std::string_view s) {
        // krotka_ lives between calls, because a piece may end inside a tuple: "21.0,5" and then
        // "2.2 " make 21.0,52.2.
        for (const char c : s) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                KoniecKrotki();
            } else if (krotka_.size() < 128) {
                krotka_ += c;
            } else {
                krotkaZaDluga_ = true;
            }
        }
    }

    void KoniecKrotki() {
        // Blanks in a row, or before the first tuple, make no point. A tuple that is too long or
        // has no comma does make one, without a place.
        if (krotka_.empty() && !krotkaZaDluga_)
            return;
        PunktTrasy p;
        const auto przecinek = krotka_.find(',');
        if (!krotkaZaDluga_ && przecinek != std::string::npos) {
            const std::string_view t(krotka_);
            const std::string_view reszta = t.substr(przecinek + 1);
            // For "21.0,52.2,110" the first comma is at 4 and the rest is "52.2,110", cut at its
            // own comma to 52.2.
            p.Dlugosc = LiczbaXml(t.substr(0, przecinek));
            p.Szerokosc = LiczbaXml(reszta.substr(0, reszta.find(',')));
        }
        krotka_.clear();
        krotkaZaDluga_ = false;
        if (!rozlozona_) {
            Punkt(p);
            return;
        }
        Miejsce m{0, 0, false};
        if (p.Dlugosc && p.Szerokosc)
            m = {*p.Dlugosc, *p.Szerokosc, true};
        if (!miejsca_.Dodaj(m))
            BladKolejki();
        ++punktyLinii_;
    }

    // The line's points, held until its end, at times spread evenly from the span's start to
    // its end.
    void LiniaWPrzedziale() {
        const std::int64_t od = *czasOd_, dlugosc = *czasDo_ - *czasOd_;
        RozlozoneCzasy& r = w_.Rozlozone;
        if (punktyLinii_ > 0) {
            // Rozlozone covers all the spread lines of the file: earliest start, latest end and
            // the sum of points. Punkty is raised last, as its zero marks the first line.
            r.Od = r.Punkty == 0 || od < r.Od ? od : r.Od;
            r.Do = r.Punkty == 0 || *czasDo_ > r.Do ? *czasDo_ : r.Do;
            r.Punkty += punktyLinii_;
        }
        Miejsce m{};
        for (std::int64_t i = 0; i < punktyLinii_ && !przerwany_; ++i) {
            if (!miejsca_.Zdejmij(m)) {
                BladKolejki();
                return;
            }
            // Five points from 1000 to 1010 are 2.5 apart and get 1000, 1003, 1005, 1008 and 1010.
            // Multiplying by i, not adding up rounded steps, keeps the rounding from growing. A
            // single point takes the start.
            const double krok = punktyLinii_ > 1 ? static_cast<double>(dlugosc) /
                                                       static_cast<double>(punktyLinii_ - 1)
                                                 : 0.0;
            const Chwila c{od + std::llround(static_cast<double>(i) * krok), true};
            PunktSladu(&c, &m, std::nullopt);
        }
    }

    // Call it straight after the failure, before anything else can change errno. Only the first
    // failure is told.
    void BladKolejki() {
        if (przerwany_)
            return;
        postep_.Blad(errno != 0 ? errno : IO_BladZapisu);
        w_.Blad = BladImportu::Dostep;
        Przerwij();
    }

    ZapisPunktow& zapis_;
    PostepCzytania& postep_;
    WynikImportu& w_;
    XML_Parser parser_ = nullptr;
    bool przerwany_ = false;
    int glebokosc_ = 0;

    Pole pole_ = Pole::Brak;
    int glebokoscPola_ = 0;
    std::string tekst_;
    bool zaDlugi_ = false;

    int glebokoscPunktu_ = 0; // of the GPX point being read, 0 outside one
    PunktTrasy punkt_;
    bool wpt_ = false;                  // the point is a waypoint
    bool punktSladu_ = false;           // a track or route point was read: waypoints are no track
    std::vector<PunktTrasy> punktyWpt_; // timed waypoints, kept for a file without a track

    bool slad_ = false;      // the placemark has a gx:Track
    int glebokoscSladu_ = 0; // of the gx:Track being read, 0 outside one
    bool predkosci_ = false; // inside its "speed" array
    bool linia_ = false;     // inside a LineString that is read
    KolejkaPlikowa<Chwila> czasy_;
    KolejkaPlikowa<Miejsce> miejsca_;
    std::string krotka_;
    bool krotkaZaDluga_ = false;

    bool przedzial_ = false; // inside the placemark's TimeSpan
    std::optional<std::int64_t> czasOd_, czasDo_;
    bool rozlozona_ = false; // the line being read takes its times from the span
    std::int64_t punktyLinii_ = 0;
};

} // namespace

void CzytajXml(PlikWejsciowy& plik, ZapisPunktow& zapis, PostepCzytania& postep, WynikImportu& w) {
    CzytnikXml(zapis, postep, w).Czytaj(plik);
}

} // namespace trasograf
