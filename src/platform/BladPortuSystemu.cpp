// What keeps a serial device from opening, from what the system tells about it.

#include "platform/PortSzeregowy.h"
#include "route/Liczby.h"
#include "route/ZapisAtomowy.h"

#include <QDir>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace trasograf {

#ifndef Q_OS_WIN
namespace {
namespace fs = std::filesystem;

// Where QSerialPort and the UUCP tools (minicom, lockdev) put their lock files.
std::vector<std::string> KatalogiBlokad() {
    return {"/var/lock",         "/etc/locks", "/var/spool/locks",
            "/var/spool/uucp",   "/tmp",       "/var/tmp",
            "/var/lock/lockdev", "/run/lock",  QDir::tempPath().toStdString()};
}

// LCK.. and the name below /dev/, with '/' as '_': "LCK..ttyUSB0", "LCK..pts_3".
std::string NazwaBlokady(const std::string& sciezka) {
    std::string n = sciezka.rfind("/dev/", 0) == 0 ? sciezka.substr(5) : sciezka;
    std::replace(n.begin(), n.end(), '/', '_');
    return "LCK.." + n;
}

bool Zyje(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

std::string Program(long pid) {
    std::string nazwa;
    (void)CzytajCalyPlik("/proc/" + std::to_string(pid) + "/comm", nazwa);
    nazwa = nazwa.substr(0, nazwa.find('\n'));
    const std::string nr = "PID " + std::to_string(pid);
    return nazwa.empty() ? nr : nazwa + " (" + nr + ")";
}

// The live holder of a lock file for the device under either of its names. Both formats
// start with the process number: QLockFile's "1234\n..." and the UUCP "      1234\n".
std::string ProgramZBlokady(const std::vector<std::string>& nazwy) {
    for (const std::string& katalog : KatalogiBlokad())
        for (const std::string& nazwa : nazwy) {
            std::string tresc;
            if (CzytajCalyPlik(katalog + "/" + NazwaBlokady(nazwa), tresc) != IO_OK)
                continue;
            const long pid = static_cast<long>(LiczbaLagodnie(tresc));
            if (Zyje(pid))
                return Program(pid);
        }
    return {};
}

// A process that has the device open, where the system lets us see its descriptors.
std::string ProgramZUrzadzeniem(const std::string& kanoniczna) {
    std::error_code blad;
    for (const fs::directory_entry& proces : fs::directory_iterator("/proc", blad)) {
        const std::string nr = proces.path().filename().string();
        if (nr.empty() || !std::all_of(nr.begin(), nr.end(),
                                       [](unsigned char c) { return std::isdigit(c) != 0; }))
            continue;
        std::error_code b;
        for (const fs::directory_entry& fd : fs::directory_iterator(proces.path() / "fd", b)) {
            std::error_code bl;
            if (fs::read_symlink(fd.path(), bl).string() == kanoniczna)
                return Program(static_cast<long>(LiczbaLagodnie(nr)));
        }
    }
    return {};
}

bool MaGrupe(gid_t grupa) {
    if (::getegid() == grupa)
        return true;
    const int n = ::getgroups(0, nullptr);
    std::vector<gid_t> grupy(static_cast<std::size_t>(std::max(n, 0)));
    if (n > 0 && ::getgroups(n, grupy.data()) == n)
        return std::find(grupy.begin(), grupy.end(), grupa) != grupy.end();
    return false;
}

// The account is a member of the group in the system's files (a new session would have it).
bool KontoWGrupie(const group& g) {
    const passwd* konto = ::getpwuid(::geteuid());
    if (!konto)
        return false;
    if (konto->pw_gid == g.gr_gid)
        return true;
    for (char** czlonek = g.gr_mem; czlonek && *czlonek; ++czlonek)
        if (std::string(*czlonek) == konto->pw_name)
            return true;
    return false;
}

void Uprawnienia(const struct stat& st, BladPortu& w) {
    w.Rodzaj = RodzajBleduPortu::BrakUprawnien;
    // Joining the group helps only where the group may read and write, and we are not in it yet.
    if ((st.st_mode & S_IRGRP) == 0 || (st.st_mode & S_IWGRP) == 0 || MaGrupe(st.st_gid))
        return;
    if (const group* g = ::getgrgid(st.st_gid)) {
        w.Grupa = g->gr_name;
        w.WGrupie = KontoWGrupie(*g);
    }
}
} // namespace
#endif

BladPortu RozpoznajBladPortu(const std::string& sciezka, QSerialPort::SerialPortError blad) {
    BladPortu w;
    w.Urzadzenie = sciezka;
#ifdef Q_OS_WIN
    // Windows names a port held by another program "access denied"; it tells nothing more.
    if (blad == QSerialPort::DeviceNotFoundError)
        w.Rodzaj = RodzajBleduPortu::BrakUrzadzenia;
    else if (blad == QSerialPort::PermissionError)
        w.Rodzaj = RodzajBleduPortu::Zajety;
    return w;
#else
    struct stat st {};
    if (::stat(sciezka.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR || blad == QSerialPort::DeviceNotFoundError)
            w.Rodzaj = RodzajBleduPortu::BrakUrzadzenia;
        else if (errno == EACCES)
            w.Rodzaj = RodzajBleduPortu::BrakUprawnien; // a folder on the way shuts us out
        return w;
    }
    if (!S_ISCHR(st.st_mode)) {
        w.Rodzaj = RodzajBleduPortu::NieUrzadzenie;
        return w;
    }
    std::error_code b;
    const std::string kanoniczna = fs::canonical(sciezka, b).string();
    std::vector<std::string> nazwy = {sciezka};
    if (!kanoniczna.empty() && kanoniczna != sciezka)
        nazwy.push_back(kanoniczna);
    // A lock file names its owner; QSerialPort refuses a device locked by a live process.
    if (std::string program = ProgramZBlokady(nazwy); !program.empty()) {
        w.Rodzaj = RodzajBleduPortu::Zajety;
        w.Program = std::move(program);
        return w;
    }
    // Opened the way QSerialPort does, for the reason it keeps to itself.
    const int fd = ::open(sciezka.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return w;
    }
    switch (errno) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        w.Rodzaj = RodzajBleduPortu::BrakUrzadzenia;
        break;
    case EACCES:
    case EPERM:
        Uprawnienia(st, w);
        break;
    case EBUSY: // opened with TIOCEXCL by someone else
        w.Rodzaj = RodzajBleduPortu::Zajety;
        w.Program = ProgramZUrzadzeniem(kanoniczna.empty() ? sciezka : kanoniczna);
        break;
    default:
        break;
    }
    return w;
#endif
}

} // namespace trasograf
