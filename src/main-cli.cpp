// trasograf-cli: the recorder and the routes from a terminal and from scripts.

#include "cli/Program.h"
#include "cli/WyjscieSprawdzane.h"

#include <QCoreApplication>

#include <clocale>
#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication aplikacja(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trasograf-cli"));
    // Qt takes the user's locale for the C library too; numbers keep "." whatever the region.
    std::setlocale(LC_NUMERIC, "C");
    // Every result goes through one checked writer, so that a failed write is the run's error.
    trasograf::cli::BuforDeskryptora bufor(STDOUT_FILENO);
    std::ostream wyjscie(&bufor);
    // The results written so far leave before each message, in the order they were given;
    // untied before the writer goes, since the library flushes std::cerr once more at exit.
    struct Powiazanie {
        std::ostream* poprzednie;
        ~Powiazanie() { std::cerr.tie(poprzednie); }
    } powiazanie{std::cerr.tie(&wyjscie)};
    trasograf::cli::Terminal terminal{wyjscie, std::cerr, isatty(STDERR_FILENO) == 1};
    return trasograf::cli::UruchomTrasografCli(std::vector<std::string>(argv + 1, argv + argc),
                                               terminal);
}
