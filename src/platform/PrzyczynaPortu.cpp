/*
 * Finds the reason a serial device did not open and words it for the user. The checks run from the
 * plainest cause to the vaguest and the first that fits gives the answer, so each one relies on
 * those before it having passed. Only a refusal that the device's own permissions do not explain
 * leads to the search for a lock file.
 */
#include "platform/PrzyczynaPortu.h"

#include <QDir>
#include <QLockFile>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trasograf {

namespace {
// Who holds the device's lock file, where Qt and other serial programs leave one.
std::string Wlasciciel(const std::string& sciezka) {
    QString nazwa = QString::fromStdString(sciezka);
    if (nazwa.startsWith(QStringLiteral("/dev/")))
        nazwa.remove(0, 5);
    // The name follows the path below /dev: /dev/ttyUSB0 gives LCK..ttyUSB0, and
    // /dev/serial/by-id/x gives LCK..serial_by-id_x.
    nazwa.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString plik = QStringLiteral("LCK..") + nazwa;
    for (const QString& katalog : {QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"),
                                   QStringLiteral("/var/spool/locks"),
                                   QStringLiteral("/var/spool/uucp"), QDir::tempPath()}) {
        QLockFile blokada(QDir(katalog).filePath(plik));
        qint64 pid = 0;
        QString host, program;
        // The lock is only read here, not taken; a folder without a readable one is passed over.
        if (blokada.getLockInfo(&pid, &host, &program) && pid > 0)
            return " (proces " + std::to_string(pid) +
                   (program.isEmpty() ? std::string() : ": " + program.toStdString()) + ")";
    }
    return {};
}
} // namespace

std::string PrzyczynaNiedostepnosciPortu(const std::string& sciezka,
                                         QSerialPort::SerialPortError blad,
                                         const std::string& opis) {
    if (sciezka.empty())
        return "port nie ma przypisanego urządzenia";
    struct stat st {};
    // stat follows symbolic links, so a by-id name is judged by the device it points to, and a
    // dangling one is reported as not existing.
    if (stat(sciezka.c_str(), &st) != 0)
        return errno == ENOENT ? "urządzenie " + sciezka + " nie istnieje"
                               : "urządzenie " + sciezka + ": " + std::strerror(errno);
    if (!S_ISCHR(st.st_mode))
        return sciezka + " nie jest urządzeniem szeregowym";
    if (access(sciezka.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
        // A group id without an entry gives null, and the number then stands in for the name.
        const group* g = getgrgid(st.st_gid);
        const std::string grupa = g ? g->gr_name : std::to_string(st.st_gid);
        return "brak uprawnień do " + sciezka + " (grupa " + grupa +
               "). Dodaj swoje konto do grupy " + grupa + " poleceniem: sudo usermod -aG " + grupa +
               " $USER, a następnie zaloguj się ponownie.";
    }
    // The user may use the device, so a refusal means someone else holds it.
    if (blad == QSerialPort::PermissionError)
        return "urządzenie " + sciezka + " jest używane przez inny program" + Wlasciciel(sciezka);
    return "urządzenia " + sciezka + " nie można otworzyć" + (opis.empty() ? "" : ": " + opis);
}

} // namespace trasograf
