/*
 * Draws the map, its tiles, the recorded track and the legend, and passes mouse and key input on
 * to the map model, mapa_, without which it paints only the background. Each paint goes from the
 * bottom layer up: grid, tiles, track, markers, chosen trip, selection, legend. The track is
 * either drawn whole from the model's points or, when the model asks for a picture, copied from
 * one that a timer fills in slices between events. That picture is built in wToku_ and swapped
 * into gotowy_ when whole, so that older pixels can be shown meanwhile. Changes of view are left
 * to the model.
 */
#include "ui/PoleMapy.h"

#include "app/MapaTrasy.h"
#include "app/obliczenia/SkalaPredkosci.h"
#include "ui/ElementyMapy.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace trasograf {

using namespace elementy_mapy;

namespace {
constexpr qsizetype GladkieDo = 30000; // longer lines drawn antialiased
constexpr qsizetype ObrysDo = 6000;    // and outlined
// Compared as a square, 144: a line of exactly 12 pixels still goes to the plotter, a longer one
// to the painter.
constexpr double KrotkaLinia = 12;     // pixels; shorter lines are plotted
constexpr int KawalekMs = 12;          // of drawing a close view's picture between events
// The clock is read only between calls of this many records, so a slice may overrun its time by
// one call.
constexpr std::size_t RekordowKawalka = 2048;
constexpr int KomorkaZnacznikow = 8; // pixels; no marker beside another's cell
constexpr double Wyblakly = 0.35;    // the opacity of the track beside a chosen trip
const QColor KolorPoczatkuPrzejazdu(0, 130, 50);
const QColor KolorKoncaPrzejazdu(200, 20, 20);
constexpr const char* OpisZnacznikowLegendy = "początek, koniec zapisu";
constexpr const char* OpisPrzejazduLegendy = "wybrany przejazd";

// An end of the chosen trip: a ring larger than a recording's marker, so that it reads over
// them.
void ZnakKoncaPrzejazdu(QPainter& p, const QPointF& gdzie, const QColor& kolor) {
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(kolor);
    p.drawEllipse(gdzie, 6.5, 6.5);
}

// A text on a pale box, so that it reads over any tile.
void NapisNaTle(QPainter& p, const QRectF& ramka, const QString& tekst, int wyrownanie) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawRect(ramka);
    p.setPen(QColor(40, 40, 40));
    p.drawText(ramka.adjusted(3, 0, -3, 0), wyrownanie | Qt::AlignVCenter, tekst);
}

// The speed classes' colours as pixels of an ARGB32 premultiplied image.
const std::array<quint32, KlasPredkosci>& PikseleKlas() {
    // Built on the first call and kept. rgba() does not premultiply, so the values fit the image
    // format only while the colours are opaque.
    static const std::array<quint32, KlasPredkosci> kolory = [] {
        std::array<quint32, KlasPredkosci> k{};
        for (int c = 0; c < KlasPredkosci; ++c)
            k[static_cast<std::size_t>(c)] = Q(KolorKlasy(c)).rgba();
        return k;
    }();
    return kolory;
}

// Short lines written straight into the pixels of an image: the painter took a hundred times
// longer over each line of a pixel or two, of which a dense view is made.
class Ploter {
public:
    // Keeps a bare pointer to the pixels: the image must outlive the plotter and must not be
    // replaced or resized while it is in use. Offsets count pixels, hence the bytes of a line
    // divided by 4.
    explicit Ploter(QImage& obraz)
        : piksele_(reinterpret_cast<quint32*>(obraz.bits())), naLinie_(obraz.bytesPerLine() / 4),
          w1_(obraz.width() - 1), h1_(obraz.height() - 1) {}
    // A square of 2 * promien + 1 pixels round the pixel nearest to (px, py), clipped.
    void Plamka(double px, double py, quint32 kolor, int promien) {
        const int cx = static_cast<int>(std::lround(px)), cy = static_cast<int>(std::lround(py));
        // The bounds are cut to the image before the loops: with promien 1, cx = 0 gives columns 0
        // and 1, while cx = -5 gives the range 0 to -4 and writes nothing.
        for (int y = std::max(0, cy - promien); y <= std::min(h1_, cy + promien); ++y)
            for (int x = std::max(0, cx - promien); x <= std::min(w1_, cx + promien); ++x)
                piksele_[y * naLinie_ + x] = kolor;
    }
    // The line from (x1, y1) by (dx, dy) as squares a pixel apart.
    void Linia(double x1, double y1, double dx, double dy, quint32 kolor, int promien) {
        // Rounded up, so that neighbouring squares are at most a pixel apart: (3, 4) has length 5
        // and gives six squares, k from 0 to 5. A line of no length gives one square. Squares
        // outside the image are stepped through too, so the cost grows with the whole length.
        const int krokow = static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy)));
        for (int k = 0; k <= krokow; ++k) {
            const double u = krokow ? double(k) / krokow : 0.0;
            Plamka(x1 + dx * u, y1 + dy * u, kolor, promien);
        }
    }

private:
    quint32* piksele_;
    qsizetype naLinie_;
    int w1_, h1_;
};
} // namespace

PoleMapy::PoleMapy(QWidget* rodzic) : QWidget(rodzic), pompa_(new QTimer(this)) {
    // One shot for each slice: RysujDalej starts the timer again itself while there is more to
    // draw, and with its own choice of delay.
    pompa_->setSingleShot(true);
    connect(pompa_, &QTimer::timeout, this, &PoleMapy::RysujDalej);
    setObjectName(QStringLiteral("PoleMapy"));
    setFocusPolicy(Qt::StrongFocus);
    // Moves come without a button held too; mouseMoveEvent needs them to report the cursor's
    // position to the model.
    setMouseTracking(true);
    setMinimumSize(200, 150);
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool PoleMapy::DodajKafelek(const Kafelek& k, const QByteArray& bajty) {
    // Bytes that give no picture leave the cache and the view as they were, and the caller learns
    // it from the false returned.
    std::optional<QImage> obraz = ObrazKafelka(bajty);
    if (!obraz)
        return false;
    kafelki_.Dodaj(k, std::move(*obraz));
    update();
    return true;
}

void PoleMapy::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The model is told the size here only while it is set; its view's width and height are what
    // the track's coordinates are computed from.
    if (mapa_)
        mapa_->RozmiarMapy(width(), height());
}

void PoleMapy::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(242, 239, 233));
    if (!mapa_)
        return;
    RysujSiatke(p);
    if (mapa_->ZKafelkami())
        RysujKafelki(p);
    // A trip chosen in the trips window stands out over the rest of the track, faded.
    const bool przejazd = mapa_->Przejazd().has_value();
    // The opacity holds for the track and the markers, until it is set back to 1 for the trip and
    // all that is drawn over it.
    p.setOpacity(przejazd ? Wyblakly : 1.0);
    if (mapa_->ZObrazu())
        RysujObrazy(p);
    else
        RysujSlad(p);
    RysujZnaczniki(p);
    p.setOpacity(1.0);
    if (przejazd)
        RysujPrzejazd(p);
    RysujZaznaczenie(p);
    RysujDodatki(p);
}

void PoleMapy::RysujPrzejazd(QPainter& p) {
    // Dereferenced without a check: call this only when a trip is chosen, as paintEvent does.
    const WybranyPrzejazd& wybrany = *mapa_->Przejazd();
    const WidokMapy& w = mapa_->Widok();
    const auto Ekran = [&w](std::uint32_t x, std::uint32_t y) {
        return QPointF(w.EkranX(ZeStalej(x)), w.EkranY(ZeStalej(y)));
    };
    // From its first record to its last through the band's points between them, which may
    // leave out either end.
    std::array<QVector<QLineF>, KlasPredkosci> linie;
    QPointF poprzedni = Ekran(wybrany.Poczatek.X, wybrany.Poczatek.Y);
    std::uint16_t predkosc = wybrany.Poczatek.Predkosc;
    // A line takes the class of the speed at its end point. An unconnected point draws none but
    // still becomes the start of the next line, which leaves a gap in the trip.
    const auto Do = [&](QPointF pt, std::uint16_t v, bool polaczony) {
        if (polaczony)
            linie[static_cast<std::size_t>(KlasaPredkosci(v))].append(QLineF(poprzedni, pt));
        poprzedni = pt;
    };
    for (const PunktSladu& q : mapa_->PunktyMapy()) {
        // Both ends are drawn from the trip's own records, so only indices strictly between them
        // count. With Od = 10, Do = 20 and points 8, 12, 17, 23, the line goes from the start
        // through 12 and 17 to the end. The break below relies on indices in ascending order.
        if (q.Indeks <= wybrany.Od)
            continue;
        if (q.Indeks >= wybrany.Do)
            break;
        predkosc = q.Predkosc;
        Do(Ekran(q.X, q.Y), q.Predkosc, q.Polaczony);
    }
    // The last line takes the greater of two speeds: a point at 60 followed by an end at 0 is
    // coloured as 60. With no point between, the start's speed stands in for the former. A break
    // before the end leaves the line out.
    Do(Ekran(wybrany.Koniec.X, wybrany.Koniec.Y), std::max(predkosc, wybrany.Koniec.Predkosc),
       !wybrany.Koniec.Przerwa);
    p.setRenderHint(QPainter::Antialiasing);
    // The dark lines of all classes come before any colour; done class by class, the edge of a
    // later class would cover the colour of an earlier one. A width of 7.5 under 4.5 leaves 1.5
    // pixels on each side.
    p.setPen(QPen(QColor(0, 0, 0, 160), 7.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& l : linie)
        p.drawLines(l);
    for (int c = 0; c < KlasPredkosci; ++c) {
        p.setPen(QPen(Q(KolorKlasy(c)), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLines(linie[static_cast<std::size_t>(c)]);
    }
    // The end is drawn second and so lies on top where a trip ends at its start.
    for (const auto& [koniec, kolor] : {std::pair{&wybrany.Poczatek, KolorPoczatkuPrzejazdu},
                                        {&wybrany.Koniec, KolorKoncaPrzejazdu}})
        ZnakKoncaPrzejazdu(p, Ekran(koniec->X, koniec->Y), kolor);
}

void PoleMapy::RysujKafelki(QPainter& p) {
    std::vector<Kafelek> brak;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const KafelekWidoku& kw : KafelkiWidoku(mapa_->Widok())) {
        const QRectF cel(kw.Lewo, kw.Gora, kw.Bok, kw.Bok);
        if (const QImage* obraz = kafelki_.Obraz(kw.K)) {
            p.drawImage(cel, *obraz);
            continue;
        }
        brak.push_back(kw.K);
        // Till it comes, a coarser tile already here stands in, enlarged.
        for (int dz = 1; dz <= 4 && dz <= kw.K.Z; ++dz) {
            // Each level up halves both indices. For Z = 5, X = 13, Y = 9 and dz = 2 the parent is
            // Z = 3, X = 3, Y = 2.
            const Kafelek rodzic{kw.K.Z - dz, kw.K.X >> dz, kw.K.Y >> dz};
            if (const QImage* obraz = kafelki_.Obraz(rodzic)) {
                const double bok = double(obraz->width()) / (1 << dz); // 256 or 512 pixels
                // The part of the parent that this tile covers. In the example, a picture 256 wide
                // gives bok = 64, and the offsets 13 - 12 and 9 - 8 give the square of 64 pixels
                // starting at (64, 64).
                const QRectF zrodlo((kw.K.X - (rodzic.X << dz)) * bok,
                                    (kw.K.Y - (rodzic.Y << dz)) * bok, bok, bok);
                p.drawImage(cel, *obraz, zrodlo);
                break;
            }
        }
    }
    // Called after the loop, when no pointer into the cache is in use any more: adding a tile can
    // drop others and delete their pictures. An empty list is passed on too.
    mapa_->BrakujaceKafelki(brak);
}

void PoleMapy::RysujSiatke(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(200, 195, 185), 1));
    const auto linie = SiatkaMapy(mapa_->Widok());
    for (const LiniaSiatki& l : linie) {
        if (l.Poludnik)
            p.drawLine(QPointF(l.Pozycja, 0), QPointF(l.Pozycja, height()));
        else
            p.drawLine(QPointF(0, l.Pozycja), QPointF(width(), l.Pozycja));
    }
    // Labels have a second pass of their own, so that no grid line is drawn across a text.
    p.setPen(QColor(140, 135, 125));
    for (const LiniaSiatki& l : linie) {
        if (l.Poludnik)
            p.drawText(QPointF(l.Pozycja + 3, 12), Tekst(l.Etykieta));
        else
            p.drawText(QPointF(3, l.Pozycja - 3), Tekst(l.Etykieta));
    }
}

void PoleMapy::RysujSlad(QPainter& p) {
    const std::vector<PunktSladu>& punkty = mapa_->PunktyMapy();
    const WidokMapy& w = mapa_->Widok();
    const double skala = w.Skala();
    // The world position of the widget's upper left corner, computed once for all points. With a
    // width of 800 and a scale of 1000, a centre of 0.5 gives x0 = 0.1, and a point at 0.3 lands
    // at pixel 200.
    const double x0 = w.SrodekX - w.Szerokosc / 2.0 / skala;
    const double y0 = w.SrodekY - w.Wysokosc / 2.0 / skala;
    const double szer = width(), wys = height();

    // Kept between paints and shared with Kropki; a new image is made only when the widget's size
    // has changed.
    if (warstwa_.size() != size())
        warstwa_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);

    // Short lines go to the plotter, the long ones to the painter.
    std::array<QVector<QLineF>, KlasPredkosci> linie, krotkie;
    std::array<QVector<QPointF>, KlasPredkosci> kropki;
    QPointF poprzedni;
    for (std::size_t i = 0; i < punkty.size(); ++i) {
        const PunktSladu& q = punkty[i];
        const QPointF pt((ZeStalej(q.X) - x0) * skala, (ZeStalej(q.Y) - y0) * skala);
        const auto klasa = static_cast<std::size_t>(KlasaPredkosci(q.Predkosc));
        // The first point has no predecessor in the list, even when marked as connected to one, so
        // it can only begin a line or be a dot.
        if (q.Polaczony && i > 0) {
            // A line wholly beyond one edge is not drawn.
            const bool poza = (pt.x() < -4 && poprzedni.x() < -4) ||
                              (pt.x() > szer + 4 && poprzedni.x() > szer + 4) ||
                              (pt.y() < -4 && poprzedni.y() < -4) ||
                              (pt.y() > wys + 4 && poprzedni.y() > wys + 4);
            if (!poza) {
                const QPointF d = pt - poprzedni;
                // Squares are compared to spare a root for each line.
                const bool dluga = d.x() * d.x() + d.y() * d.y() > KrotkaLinia * KrotkaLinia;
                (dluga ? linie : krotkie)[klasa].append(QLineF(poprzedni, pt));
            }
        } else if (i + 1 == punkty.size() || !punkty[i + 1].Polaczony) {
            // A piece of one position shows as a dot.
            if (pt.x() >= -4 && pt.y() >= -4 && pt.x() <= szer + 4 && pt.y() <= wys + 4)
                kropki[klasa].append(pt);
        }
        // Moved on for lines left out as well, otherwise the next line would start from an older
        // point.
        poprzedni = pt;
    }
    qsizetype dlugich = 0;
    for (const auto& l : linie)
        dlugich += l.size();
    // Only the long lines decide on smoothing and edges below, as the plotter's cost does not
    // depend on them; the total in odcinkow_ covers both kinds.
    odcinkow_ = dlugich;
    for (const auto& l : krotkie)
        odcinkow_ += l.size();
    // The short lines: first a dark edge under all of them, then their colours.
    warstwa_.fill(Qt::transparent);
    Ploter ploter(warstwa_);
    // Black needs no premultiplying at any alpha. The plotter overwrites instead of blending, so
    // the edge does not darken where lines overlap.
    const quint32 brzeg = qRgba(0, 0, 0, 110);
    // The first pass draws squares of 5 pixels and the second of 3, which leaves an edge one pixel
    // wide. All edges come first, so none covers a colour.
    for (int przebieg = 0; przebieg < 2; ++przebieg)
        for (std::size_t c = 0; c < krotkie.size(); ++c)
            for (const QLineF& l : krotkie[c])
                ploter.Linia(l.x1(), l.y1(), l.dx(), l.dy(),
                             przebieg == 0 ? brzeg : PikseleKlas()[c], przebieg == 0 ? 2 : 1);
    // Copied as one image, so the painter's opacity fades the finished layer evenly, overlaps
    // included.
    p.drawImage(0, 0, warstwa_);

    // The quality falls with the number of long lines: 5000 get smoothing and an edge, 20000
    // smoothing only, 40000 neither.
    const bool gladko = dlugich <= GladkieDo;
    p.setRenderHint(QPainter::Antialiasing, gladko);
    if (gladko && dlugich <= ObrysDo) {
        // A dark edge keeps the track readable on light and dark tiles alike.
        p.setPen(QPen(QColor(0, 0, 0, 110), 5.5, Qt::SolidLine, Qt::FlatCap));
        for (const auto& l : linie)
            p.drawLines(l);
    }
    // Where lines cross, the higher class is on top, being drawn later.
    for (int c = 0; c < KlasPredkosci; ++c) {
        p.setPen(QPen(Q(KolorKlasy(c)), 3.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLines(linie[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < KlasPredkosci; ++c) {
        const QImage& obraz = Obrazek(c);
        for (const QPointF& k : kropki[static_cast<std::size_t>(c)])
            p.drawImage(k - QPointF(obraz.width() / 2.0, obraz.height() / 2.0), obraz);
    }
}

void PoleMapy::UsunObrazy() {
    // Stopped first, so that no slice is left waiting for a picture that has been dropped.
    pompa_->stop();
    gotowy_ = Obraz();
    wToku_ = Obraz();
}

bool PoleMapy::RysujeObraz() const {
    // Active means that a slice is waiting to be run, which includes the pause after a held-up
    // one.
    return pompa_->isActive();
}

void PoleMapy::RysujObrazy(QPainter& p) {
    const ObrazSzczegolow& potrzebny = mapa_->PotrzebnyObraz();
    // A new picture is begun only if neither the finished one nor the one in progress is the one
    // wanted. Whatever was in progress is given up, and its pixels are reused when the size fits.
    if (potrzebny.Numer != gotowy_.Opis.Numer && potrzebny.Numer != wToku_.Opis.Numer) {
        wToku_.Opis = potrzebny;
        if (wToku_.Piksele.width() != potrzebny.Widok.Szerokosc ||
            wToku_.Piksele.height() != potrzebny.Widok.Wysokosc)
            wToku_.Piksele = QImage(potrzebny.Widok.Szerokosc, potrzebny.Widok.Wysokosc,
                                    QImage::Format_ARGB32_Premultiplied);
        // Needed in both cases: reused pixels hold the former picture, and those of a new QImage
        // are uninitialised.
        wToku_.Piksele.fill(Qt::transparent);
        // No delay, yet the slice runs only from the event loop, after this paint has ended.
        pompa_->start(0);
    }
    // A picture of another zoom stands in, stretched, until the new one is whole.
    const WidokMapy& w = mapa_->Widok();
    bool jest = false;
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The finished picture goes first and the one in progress over it, so new lines appear on top
    // of the stretched older ones.
    for (const Obraz* o : {&gotowy_, &wToku_}) {
        // A Numer of 0 stands for no picture. One of another track is skipped, since it would show
        // the wrong route.
        if (o->Opis.Numer == 0 || o->Piksele.isNull() || o->Opis.Slad != potrzebny.Slad)
            continue;
        const WidokMapy& v = o->Opis.Widok;
        const PunktSwiata lg = v.ZEkranu(0, 0);
        // Each zoom level doubles the scale: a picture made at zoom 11 and shown at 12 has s = 2,
        // so 800 pixels cover 1600. Its corner goes through world coordinates, so it also follows
        // a moved view.
        const double s = std::exp2(w.Zoom - v.Zoom);
        p.drawImage(QRectF(w.EkranX(lg.X), w.EkranY(lg.Y), v.Szerokosc * s, v.Wysokosc * s),
                    o->Piksele);
        jest = true;
        if (o == &gotowy_ && gotowy_.Opis.Numer == potrzebny.Numer)
            break; // the wanted picture is whole
    }
    // Reached with both pictures skipped; the model's points are then plotted as squares, without
    // lines.
    if (!jest)
        Kropki(p);
}

void PoleMapy::Kropki(QPainter& p) {
    const WidokMapy& w = mapa_->Widok();
    if (warstwa_.size() != size())
        warstwa_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    warstwa_.fill(Qt::transparent);
    Ploter ploter(warstwa_);
    for (const PunktSladu& q : mapa_->PunktyMapy()) {
        const int x = static_cast<int>(w.EkranX(ZeStalej(q.X)));
        const int y = static_cast<int>(w.EkranY(ZeStalej(q.Y)));
        // A pixel is kept free at each border, so the square of 3 pixels always fits whole.
        if (x < 1 || y < 1 || x >= width() - 1 || y >= height() - 1)
            continue;
        ploter.Plamka(x, y, PikseleKlas()[static_cast<std::size_t>(KlasaPredkosci(q.Predkosc))], 1);
    }
    p.drawImage(0, 0, warstwa_);
}

// A slice of the wanted picture at a time, some milliseconds' worth, between the events.
void PoleMapy::RysujDalej() {
    // Returns without starting the timer again when the picture is no longer the wanted one; the
    // next paint begins the new one and starts the timer.
    if (!mapa_ || wToku_.Opis.Numer == 0 || wToku_.Opis.Numer != mapa_->PotrzebnyObraz().Numer)
        return;
    QImage& obraz = wToku_.Piksele;
    const int w1 = obraz.width() - 1, h1 = obraz.height() - 1;
    // The plotter and the painter write into the same image: lines up to 12 pixels go through the
    // first, longer ones through the second.
    Ploter ploter(obraz);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // The class the pen was last set for; -1 matches none, so the first long line sets it. Later
    // lines of the same class keep the pen.
    int klasaPiora = -1;
    // Handed to the model, which calls it for each line with coordinates in the picture's pixels.
    const auto Rysuj = [&](double x1, double y1, double x2, double y2, int klasa) {
        const double dx = x2 - x1, dy = y2 - y1;
        const double kwadrat = dx * dx + dy * dy;
        if (kwadrat <= KrotkaLinia * KrotkaLinia) {
            ploter.Linia(x1, y1, dx, dy, PikseleKlas()[static_cast<std::size_t>(klasa)], 1);
            return;
        }
        // A line with both ends beyond the same edge cannot touch the picture. One that only
        // passes a corner outside gets through and is clipped by the painter.
        if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 > w1 && x2 > w1) ||
            (y1 > h1 && y2 > h1))
            return;
        if (klasa != klasaPiora) {
            p.setPen(QPen(Q(KolorKlasy(klasa)), 3.5, Qt::SolidLine, Qt::FlatCap));
            klasaPiora = klasa;
        }
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    };
    QElapsedTimer zegar;
    zegar.start();
    StanObrazu stan = StanObrazu::WToku;
    // The clock starts below the limit, so a slice makes at least one call in practice and the
    // picture moves on. A held-up or finished state ends the loop at once.
    while (stan == StanObrazu::WToku && zegar.elapsed() < KawalekMs)
        stan = mapa_->RysujObraz(RekordowKawalka, Rysuj);
    // The painter has to let go of the image before the swap below moves it to the other picture.
    p.end();
    if (stan == StanObrazu::Gotowy) {
        // The older picture's pixels pass to wToku_ and serve the next one, if of the same size.
        // Clearing the description marks that nothing is in progress.
        std::swap(gotowy_, wToku_);
        wToku_.Opis = ObrazSzczegolow();
    } else {
        // An operation using the view file is waited out.
        pompa_->start(stan == StanObrazu::Wstrzymany ? 100 : 0);
    }
    // Asked for after unfinished slices too, so the track is seen growing.
    update();
}

// Markers and dots are drawn once and then only copied: a thousand of them on one view are
// usual, and the painter's round shapes cost it microseconds each.
const QImage& PoleMapy::Obrazek(int rodzaj) {
    // The index is either a speed class or one of the two marker constants. A null image means
    // that this kind has not been drawn yet.
    QImage& obraz = obrazki_[static_cast<std::size_t>(rodzaj)];
    if (!obraz.isNull())
        return obraz;
    obraz = QImage(15, 15, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre of 15 pixels. Callers subtract the same half size to put the middle of the image
    // on a position.
    const QPointF srodek(7.5, 7.5);
    if (rodzaj == ObrazekStartu) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(0, 150, 60));
        p.drawEllipse(srodek, 5.5, 5.5);
    } else if (rodzaj == ObrazekKonca) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(190, 20, 20));
        p.drawRect(QRectF(srodek.x() - 4.5, srodek.y() - 4.5, 9, 9));
    } else {
        p.setPen(QPen(QColor(0, 0, 0, 140), 1));
        p.setBrush(Q(KolorKlasy(rodzaj)));
        p.drawEllipse(srodek, 3, 3);
    }
    return obraz;
}

void PoleMapy::RysujZnaczniki(QPainter& p) {
    const WidokMapy& w = mapa_->Widok();
    // One cell more for the remainder: a width of 805 gives 100 whole cells and 101 columns,
    // numbered 0 to 100.
    const int kolumn = width() / KomorkaZnacznikow + 1, wierszy = height() / KomorkaZnacznikow + 1;
    // A day's stops make hundreds of markers on a few spots: one is drawn where they would
    // overlap (a marker in the cell or a cell beside), a start before an end.
    std::vector<std::uint8_t> zajete(static_cast<std::size_t>(kolumn * wierszy), 0);
    // Looks at the cell and its eight neighbours, cut at the grid's borders. In one row a marker
    // at x = 20 is in cell 2, so one at x = 30 in cell 3 is refused and one at x = 33 in cell 4 is
    // drawn.
    const auto Wolne = [&](int kx, int ky) {
        for (int y = std::max(ky - 1, 0); y <= std::min(ky + 1, wierszy - 1); ++y)
            for (int x = std::max(kx - 1, 0); x <= std::min(kx + 1, kolumn - 1); ++x)
                if (zajete[static_cast<std::size_t>(y * kolumn + x)])
                    return false;
        return true;
    };
    // Two passes over the same list: every start takes its cell before the first end is
    // considered.
    for (bool start : {true, false}) {
        const QImage& obraz = Obrazek(start ? ObrazekStartu : ObrazekKonca);
        const QPointF pol(obraz.width() / 2.0, obraz.height() / 2.0);
        for (const ZnacznikSladu& z : mapa_->Slad().Znaczniki()) {
            if (z.Start != start)
                continue;
            const double x = w.EkranX(ZeStalej(z.X)), y = w.EkranY(ZeStalej(z.Y));
            // Half a marker is 7.5 pixels, so one centred up to 8 pixels outside may still show in
            // part.
            if (x < -8 || y < -8 || x > width() + 8 || y > height() + 8)
                continue;
            // A marker in that outer margin counts in the border cell: at a width of 805, x = 812
            // would give column 101 and is brought back to 100, inside the vector.
            const int kx = std::clamp(static_cast<int>(x) / KomorkaZnacznikow, 0, kolumn - 1);
            const int ky = std::clamp(static_cast<int>(y) / KomorkaZnacznikow, 0, wierszy - 1);
            if (!Wolne(kx, ky))
                continue;
            zajete[static_cast<std::size_t>(ky * kolumn + kx)] = 1;
            p.drawImage(QPointF(x, y) - pol, obraz);
        }
    }
}

void PoleMapy::RysujZaznaczenie(QPainter& p) {
    const WidokMapy& w = mapa_->Widok();
    p.setRenderHint(QPainter::Antialiasing);
    if (const auto& z = mapa_->Zaznaczenie()) {
        const QPointF pt(w.EkranX(ZeStalej(z->X)), w.EkranY(ZeStalej(z->Y)));
        p.setBrush(Qt::NoBrush);
        // The wide white ring lies under a thinner dark one, so one of the two stands out on light
        // and dark ground.
        p.setPen(QPen(Qt::white, 5));
        p.drawEllipse(pt, 9, 9);
        p.setPen(QPen(QColor(20, 20, 20), 2.5));
        p.drawEllipse(pt, 9, 9);
    }
}

void PoleMapy::RysujDodatki(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics fm = fontMetrics();
    const int h = fm.height() + 4;

    // Legend: the speed scale of the track.
    const int szerLegendy = 170;
    const bool przejazd = mapa_->Przejazd().has_value();
    // Three rows of text and the bar, with a fourth row only while a trip is chosen.
    const QRectF legenda(width() - szerLegendy - 8, 8, szerLegendy,
                         2 * h + 12 + h + (przejazd ? h : 0));
    p.setPen(QColor(150, 150, 150));
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRect(legenda);
    const QRectF pasek(legenda.left() + 8, legenda.top() + h, legenda.width() - 16, 10);
    // The scale runs from 0 to this last value, so the list has to end with its greatest speed,
    // and not with 0, as it divides below.
    const int najwyzsza = PredkosciLegendy.back();
    QLinearGradient gradient(pasek.topLeft(), pasek.topRight());
    for (int v = 0; v <= najwyzsza; v += 10)
        gradient.setColorAt(double(v) / najwyzsza, Q(KolorPredkosci(v)));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRect(pasek);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(legenda.left() + 6, legenda.top() + 2, legenda.width() - 12, h - 4),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Prędkość (km/h)"));
    for (int v : PredkosciLegendy) {
        // The same proportion as the gradient's stops, so a tick stands under its own colour: with
        // a top speed of 100, 50 is in the middle.
        const double x = pasek.left() + pasek.width() * v / najwyzsza;
        p.drawLine(QPointF(x, pasek.bottom()), QPointF(x, pasek.bottom() + 3));
        const QString t =
            v == najwyzsza ? QString::number(v) + QLatin1Char('+') : QString::number(v);
        const double s = fm.horizontalAdvance(t);
        // Centred under the tick, but kept inside the frame: a label 20 wide at the first tick
        // would start 2 pixels left of the frame and is moved to 2 pixels inside it.
        p.drawText(QPointF(std::clamp(x - s / 2, legenda.left() + 2, legenda.right() - s - 2),
                           pasek.bottom() + 3 + fm.ascent()),
                   t);
    }
    // The markers of the recordings, and the chosen trip with its ends.
    double y = pasek.bottom() + 3 + h + 2;
    const double lewo = legenda.left() + 8;
    // Takes y by reference, so moving y down a row also moves the texts written after it.
    const auto Opis = [&](double x, const QString& tekst) {
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRectF(x, y, legenda.right() - x - 4, h), Qt::AlignLeft | Qt::AlignVCenter,
                   tekst);
    };
    const QImage& start = Obrazek(ObrazekStartu);
    const QImage& koniec = Obrazek(ObrazekKonca);
    p.drawImage(QPointF(lewo, y + (h - start.height()) / 2.0), start);
    p.drawImage(QPointF(lewo + start.width() + 2, y + (h - koniec.height()) / 2.0), koniec);
    Opis(lewo + start.width() + koniec.width() + 8, QString::fromUtf8(OpisZnacznikowLegendy));
    if (przejazd) {
        y += h;
        p.setRenderHint(QPainter::Antialiasing);
        ZnakKoncaPrzejazdu(p, QPointF(lewo + 5, y + h / 2.0), KolorPoczatkuPrzejazdu);
        ZnakKoncaPrzejazdu(p, QPointF(lewo + 21, y + h / 2.0), KolorKoncaPrzejazdu);
        p.setRenderHint(QPainter::Antialiasing, false);
        Opis(lewo + 32, QString::fromUtf8(OpisPrzejazduLegendy));
    }

    // Scale bar.
    const Podzialka pd = PodzialkaMapy(mapa_->Widok());
    // As wide as the longer of the bar and its text, with 6 pixels on each side.
    const QRectF tloPodzialki(
        8, height() - h - 16,
        std::max(pd.Piksele, double(fm.horizontalAdvance(Tekst(pd.Tekst)))) + 12, h + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawRect(tloPodzialki);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    const double xp = tloPodzialki.left() + 6, yp = tloPodzialki.bottom() - 5;
    p.drawLine(QPointF(xp, yp), QPointF(xp + pd.Piksele, yp));
    p.drawLine(QPointF(xp, yp), QPointF(xp, yp - 5));
    p.drawLine(QPointF(xp + pd.Piksele, yp), QPointF(xp + pd.Piksele, yp - 5));
    p.setPen(QColor(30, 30, 30));
    p.drawText(QPointF(xp, yp - 6), Tekst(pd.Tekst));

    // The tiles' attribution is always shown.
    const QString atrybucja = Tekst(mapa_->Atrybucja());
    if (!atrybucja.isEmpty()) {
        // The 8 pixels cover the 3 that NapisNaTle takes off each side and leave 2 to spare.
        const double s = fm.horizontalAdvance(atrybucja) + 8;
        NapisNaTle(p, QRectF(width() - s, height() - h, s, h), atrybucja, Qt::AlignRight);
    }
}

void PoleMapy::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    wcisniety_ = true;
    przeciagany_ = false;
    // nacisk_ stays at the press, to measure whether this is a drag; ostatni_ follows the cursor,
    // to give each step.
    nacisk_ = ostatni_ = e->position();
    setFocus();
}

void PoleMapy::mouseMoveEvent(QMouseEvent* e) {
    if (!mapa_)
        return;
    // Reported during a drag as well, and before the map is moved.
    mapa_->RuchNadMapa(e->position().x(), e->position().y());
    if (!wcisniety_)
        return;
    // Small shakes of the hand leave it a click. Once past the threshold it stays a drag, even if
    // the cursor comes back to where it was pressed.
    if (!przeciagany_ && QLineF(nacisk_, e->position()).length() < Przeciagniecie)
        return;
    przeciagany_ = true;
    // ostatni_ was not moved below the threshold, so the first step carries the whole way from the
    // press and the map catches up with the cursor.
    const QPointF d = e->position() - ostatni_;
    ostatni_ = e->position();
    mapa_->PrzeciagnijMape(d.x(), d.y());
}

void PoleMapy::mouseReleaseEvent(QMouseEvent* e) {
    // A release whose press did not come here is ignored; it would otherwise count as a click.
    if (e->button() != Qt::LeftButton || !wcisniety_)
        return;
    wcisniety_ = false;
    if (!przeciagany_ && mapa_)
        mapa_->KlikNaMapie(e->position().x(), e->position().y());
}

void PoleMapy::wheelEvent(QWheelEvent* e) {
    // Qt gives 120 for one notch of a usual wheel, so the model gets 1.0 for it, and 0.5 for a
    // finer step of 60. A purely horizontal turn is left out.
    if (mapa_ && e->angleDelta().y() != 0)
        mapa_->KolkoMapy(e->position().x(), e->position().y(), e->angleDelta().y() / 120.0);
    // Accepted even when nothing was done, so the wheel does not scroll a parent widget.
    e->accept();
}

void PoleMapy::keyPressEvent(QKeyEvent* e) {
    if (!mapa_)
        return;
    switch (e->key()) {
    case Qt::Key_Plus:
    // The plus sign shares this key on many keyboards, so it works without Shift.
    case Qt::Key_Equal:
        mapa_->Klawisz(KlawiszMapy::Plus);
        break;
    case Qt::Key_Minus:
        mapa_->Klawisz(KlawiszMapy::Minus);
        break;
    case Qt::Key_Left:
        mapa_->Klawisz(KlawiszMapy::Lewo);
        break;
    case Qt::Key_Right:
        mapa_->Klawisz(KlawiszMapy::Prawo);
        break;
    case Qt::Key_Up:
        mapa_->Klawisz(KlawiszMapy::Gora);
        break;
    case Qt::Key_Down:
        mapa_->Klawisz(KlawiszMapy::Dol);
        break;
    default:
        // Other keys go to the base class, which leaves them for the parent; the return skips the
        // accept() below.
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void PoleMapy::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    // No move event comes once the cursor has left, so the model has to be told here.
    if (mapa_)
        mapa_->PozaMapa();
}

} // namespace trasograf
