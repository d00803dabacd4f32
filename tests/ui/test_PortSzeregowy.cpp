// The serial port layer on a real pseudo-terminal: DTR on a device without modem lines,
// failures, all ready bytes in one pass, and the device going away.

#include "platform/PortSzeregowy.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace trasograf {
namespace {

// A pseudo-terminal whose far end the test holds.
struct Pty {
    int Glowny = -1;
    std::string Sciezka;
    Pty() {
        int podrzedny = -1;
        char nazwa[256] = {};
        if (openpty(&Glowny, &podrzedny, nazwa, nullptr, nullptr) == 0) {
            Sciezka = nazwa;
            ::close(podrzedny);
            ::fcntl(Glowny, F_SETFL, ::fcntl(Glowny, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pty() { Zamknij(); }
    void Zamknij() {
        if (Glowny >= 0)
            ::close(Glowny);
        Glowny = -1;
    }
    void Pisz(std::string_view b) const {
        ASSERT_EQ(::write(Glowny, b.data(), b.size()), static_cast<ssize_t>(b.size()));
    }
};

// A port whose DTR line answers as the test says.
class PortZDtr : public PortSzeregowy {
public:
    using PortSzeregowy::PortSzeregowy;
    bool Wynik = false;
    QSerialPort::SerialPortError Blad = QSerialPort::NoError;
    int Proby = 0;

protected:
    bool UstawDTR(QSerialPort::SerialPortError& blad) override {
        ++Proby;
        blad = Blad;
        return Wynik;
    }
};

TEST(PortSzeregowy, DtrNaUrzadzeniuBezLiniiModemuToSukces) {
    Pty pty;
    ASSERT_FALSE(pty.Sciezka.empty());
    struct Przypadek {
        bool Wynik;
        QSerialPort::SerialPortError Blad;
        bool Oczekiwany;
    };
    const Przypadek tabela[] = {
        {true, QSerialPort::NoError, true},
        {false, QSerialPort::UnsupportedOperationError, true}, // a pty: no modem lines
        {false, QSerialPort::PermissionError, false},
        {false, QSerialPort::ResourceError, false},
        {false, QSerialPort::UnknownError, false},
    };
    for (const Przypadek& p : tabela) {
        PortZDtr port([&](int) { return pty.Sciezka; }, nullptr, nullptr);
        port.Wynik = p.Wynik;
        port.Blad = p.Blad;
        ASSERT_TRUE(port.Otworz());
        EXPECT_EQ(port.PodniesDTR(), p.Oczekiwany) << static_cast<int>(p.Blad);
        EXPECT_TRUE(port.Otwarty());
        port.Zamknij();
        EXPECT_FALSE(port.PodniesDTR()) << "a closed port raises nothing";
    }
}

TEST(PortSzeregowy, PrawdziwyPtyOtwieraSieZDtr) {
    Pty pty;
    PortSzeregowy port([&](int) { return pty.Sciezka; }, nullptr, nullptr);
    ASSERT_TRUE(port.Otworz());
    EXPECT_TRUE(port.PodniesDTR());
    port.Zamknij();
    port.Zamknij(); // closing a closed port does nothing
    EXPECT_FALSE(port.Otwarty());
}

TEST(PortSzeregowy, BrakujaceUrzadzenieNieJestDostepne) {
    QTemporaryDir katalog;
    for (const std::string& sciezka : {katalog.filePath(QStringLiteral("brak")).toStdString(),
                                       std::string(), std::string("/dev/null")}) {
        PortSzeregowy port([&](int) { return sciezka; }, nullptr, nullptr);
        EXPECT_FALSE(port.Otworz()) << sciezka;
        EXPECT_FALSE(port.Otwarty());
    }
}

TEST(PortSzeregowy, WszystkieGotoweBajtyWJednymPrzebieguIUtrata) {
    Pty pty;
    std::vector<std::string> odczyty;
    int utraty = 0;
    PortSzeregowy port([&](int) { return pty.Sciezka; },
                       [&](std::string_view b) { odczyty.emplace_back(b); }, [&] { ++utraty; });
    ASSERT_TRUE(port.Otworz());
    pty.Pisz("00123, 16000\r\n");
    pty.Pisz("6\r\n");
    QTest::qWait(50); // both writes are waiting before the event loop reads
    ASSERT_TRUE(QTest::qWaitFor([&] { return !odczyty.empty(); }, 5000));
    std::string razem;
    for (const auto& o : odczyty)
        razem += o;
    EXPECT_EQ(razem, "00123, 16000\r\n6\r\n");
    EXPECT_EQ(odczyty.size(), 1u);

    port.Wyslij("?M");
    char bufor[8] = {};
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::read(pty.Glowny, bufor, 2) == 2; }, 5000));
    EXPECT_EQ(std::string(bufor, 2), "?M");

    pty.Zamknij(); // the far end goes away
    ASSERT_TRUE(QTest::qWaitFor([&] { return utraty > 0; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(utraty, 1);
    EXPECT_FALSE(port.Otwarty());
}

} // namespace
} // namespace trasograf
