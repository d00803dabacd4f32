#include "platform/ListaUrzadzen.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QtGlobal>

#include <filesystem>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace trasograf {

std::string NazwaStala(const std::string& urzadzenie, const std::string& katalog) {
    namespace fs = std::filesystem;
    std::error_code b;
    const fs::path cel = fs::canonical(urzadzenie, b);
    if (b)
        return {};
    // The names of one folder sorted, so that a device with two of them always gets the same.
    std::string wynik;
    for (const fs::directory_entry& e : fs::directory_iterator(katalog, b)) {
        std::error_code bl;
        if (fs::canonical(e.path(), bl) == cel && !bl &&
            (wynik.empty() || e.path().string() < wynik))
            wynik = e.path().string();
    }
    return wynik;
}

ListaUrzadzen::ListaUrzadzen(std::vector<std::string> obserwowane)
    : obserwowane_(std::move(obserwowane)) {}

std::vector<UrzadzenieSzeregowe> ListaUrzadzen::Urzadzenia() const {
#ifndef Q_OS_WIN
    std::string stan;
    for (const std::string& katalog : obserwowane_) {
        struct stat st {};
        if (::stat(katalog.c_str(), &st) == 0)
            // The size too: two changes within one tick of the clock share their time.
            stan += std::to_string(st.st_ino) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_size) + ";";
        else
            stan += "-;";
    }
    if (wczytana_ && stan == stan_)
        return lista_;
    stan_ = std::move(stan);
#endif
    wczytana_ = true;
    ++odczyty_;
    std::vector<UrzadzenieSzeregowe> lista;
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) {
        UrzadzenieSzeregowe u;
#ifdef Q_OS_WIN
        // COM3 is both the system's name and what the port is opened by.
        u.Sciezka = p.portName().toStdString();
#else
        u.Sciezka = NazwaStala(p.systemLocation().toStdString());
        if (u.Sciezka.empty())
            u.Sciezka = p.systemLocation().toStdString();
#endif
#ifdef Q_OS_WIN
        u.Nazwa = p.portName().toStdString();
#else
        // The device's own path, as the entries of mapped devices beside it show theirs.
        u.Nazwa = p.systemLocation().toStdString();
#endif
        u.Opis = p.description().toStdString();
        u.Producent = p.manufacturer().toStdString();
        u.NumerSeryjny = p.serialNumber().toStdString();
        lista.push_back(std::move(u));
    }
    lista_ = lista;
    return lista;
}

bool ListaUrzadzen::Istnieje(const std::string& sciezka) const {
#ifdef Q_OS_WIN
    // A port Windows does not list is not there.
    const QString nazwa = QString::fromStdString(sciezka);
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        if (p.portName().compare(nazwa, Qt::CaseInsensitive) == 0)
            return true;
    return false;
#else
    return QFileInfo::exists(QString::fromStdString(sciezka));
#endif
}

} // namespace trasograf
