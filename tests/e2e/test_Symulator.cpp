// The test helper that starts the simulated recorder.

#include "e2e/Symulator.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Checks the helper that the other end-to-end tests rely on: it starts the simulator, gives the
// path of its device, reports bad options and ends the program with its own lifetime. The last
// test talks to that device through a bare QSerialPort, without the window, so a fault of the
// simulator can be told from one of the program. Zapytaj sends a command there and collects the
// answer with blocking waits, so no event loop has to run.
TEST(UruchomionySymulator, PodajeIstniejaceUrzadzenieIKonczyGo) {
    // Checked through the symlink: the freed pty number may go to a simulator of another test.
    QTemporaryDir katalog;
    const QString dowiazanie = katalog.filePath(QStringLiteral("rejestrator"));
    {
        UruchomionySymulator sym({QStringLiteral("--pozycje"), QStringLiteral("35"),
                                  QStringLiteral("--symlink"), dowiazanie});
        ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
        const QString sciezka = sym.Sciezka();
        EXPECT_TRUE(sciezka.startsWith(QStringLiteral("/dev/pts/"))) << sciezka.toStdString();
        EXPECT_TRUE(QFileInfo::exists(sciezka));
        EXPECT_EQ(QFileInfo(dowiazanie).symLinkTarget(), sciezka);
        // The inner block ends after this check, and the helper's destructor then has to stop the
        // simulator.
        EXPECT_TRUE(sym.Dziala());
    }
    // isSymLink looks at the link itself. An existence check would follow it and also report a
    // dangling link as gone.
    EXPECT_FALSE(QFileInfo(dowiazanie).isSymLink()) << "the link goes away with the program";
}

// With a negative count the simulator must refuse to run, which shows as an empty path and an
// error text naming the option.
TEST(UruchomionySymulator, BledneOpcjeDajaPustaSciezke) {
    UruchomionySymulator sym({QStringLiteral("--pozycje"), QStringLiteral("-5")});
    EXPECT_TRUE(sym.Sciezka().isEmpty());
    EXPECT_TRUE(sym.Bledy().contains(QStringLiteral("--pozycje")));
}

namespace {

QByteArray Zapytaj(QSerialPort& port, const QByteArray& polecenie, int ile) {
    port.write(polecenie);
    port.waitForBytesWritten(1000);
    QByteArray odpowiedz;
    // Stops at `ile` bytes or after 2 seconds without new data. The limit restarts with each
    // portion, and the result can be shorter or longer than asked for.
    while (odpowiedz.size() < ile && port.waitForReadyRead(2000)) {
        odpowiedz += port.readAll();
    }
    return odpowiedz;
}

} // namespace

TEST(UruchomionySymulator, QSerialPortPrzedIPoPonownymOtwarciu) {
    UruchomionySymulator sym({QStringLiteral("--pozycje"), QStringLiteral("70000")});
    ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
    QSerialPort port(sym.Sciezka());
    port.setBaudRate(57600);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
    // The answer is 14 bytes: two numbers of 5 digits, a comma with a space, and the line end.
    EXPECT_EQ(Zapytaj(port, "?M", 14), QByteArray("70000, 70000\r\n"));
    port.close();
    // Closing the port must not end the simulator, since the device has to answer again after it
    // is reopened.
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
    EXPECT_EQ(Zapytaj(port, "?P", 3), QByteArray("6\r\n"));
    EXPECT_EQ(Zapytaj(port, "#P12\r", 4), QByteArray("\nOK\r"));
    // A full block: 16 records of 16 bytes and 2 more bytes.
    EXPECT_EQ(Zapytaj(port, "#M", 258).size(), 258);
}
