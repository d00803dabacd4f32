// trasograf-cli: the recorder and the routes from a terminal and from scripts.

#include "cli/Program.h"
#include "cli/WyjscieSprawdzane.h"

#include <QCoreApplication>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

int main(int argc, char* argv[]) {
    QCoreApplication aplikacja(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trasograf-cli"));
    // Qt takes the user's locale for the C library too; numbers keep "." whatever the region.
    std::setlocale(LC_NUMERIC, "C");
#ifdef _WIN32
    // The program speaks UTF-8: the console shows it as such, and the bytes written to a file
    // or a pipe are the same as on Linux (no LF made CR LF). The arguments come from the
    // UTF-16 command line, not from the ANSI code page argv holds.
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const bool terminal = _isatty(_fileno(stderr)) != 0;
    const int wyjscieSystemu = _fileno(stdout);
    std::vector<std::string> argumenty;
    for (const QString& a : QCoreApplication::arguments().mid(1))
        argumenty.push_back(a.toStdString());
#else
    const bool terminal = isatty(STDERR_FILENO) == 1;
    const int wyjscieSystemu = STDOUT_FILENO;
    std::vector<std::string> argumenty(argv + 1, argv + argc);
#endif
    // Every result goes through one checked writer, so that a failed write is the run's error.
    trasograf::cli::BuforDeskryptora bufor(wyjscieSystemu);
    std::ostream wyjscie(&bufor);
    // The results written so far leave before each message, in the order they were given;
    // untied before the writer goes, since the library flushes std::cerr once more at exit.
    struct Powiazanie {
        std::ostream* poprzednie;
        ~Powiazanie() { std::cerr.tie(poprzednie); }
    } powiazanie{std::cerr.tie(&wyjscie)};
    trasograf::cli::Terminal t{wyjscie, std::cerr, terminal};
    return trasograf::cli::UruchomTrasografCli(argumenty, t);
}
