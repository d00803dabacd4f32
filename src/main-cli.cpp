// trasograf-cli: the recorder and the routes from a terminal and from scripts.

#include "cli/Program.h"

#include <QCoreApplication>

#include <clocale>
#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication aplikacja(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trasograf-cli"));
    // Qt takes the user's locale for the C library too; numbers keep "." whatever the region.
    std::setlocale(LC_NUMERIC, "C");
    trasograf::cli::Terminal terminal{std::cout, std::cerr, isatty(STDERR_FILENO) == 1};
    return trasograf::cli::UruchomTrasografCli(std::vector<std::string>(argv + 1, argv + argc),
                                               terminal);
}
