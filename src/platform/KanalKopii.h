#pragma once
// One window per working folder: a second start hands its route file to the copy already
// running there and ends, as desktop programs do (the file manager's "open with" included).
// The channel is a local socket that only the user reaches, named after the user and the
// working folder.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace trasograf {

enum class Przekazanie {
    Przyjete,      // the running copy took the file
    BrakKanalu,    // nobody listens: no copy runs, or it is only starting
    BrakOdpowiedzi // a copy listens but did not answer in time
};

// Hands the start's file (absolute; empty for none) to the copy running in `katalogRoboczy`.
Przekazanie PrzekazDzialajacejKopii(const std::string& katalogRoboczy, const std::string& plik);

class KanalKopii : public QObject {
public:
    // Listens for later starts; each one's file goes to `odebrano` on the event loop, after
    // the start has been answered (an empty name: only bring the window up).
    KanalKopii(const std::string& katalogRoboczy, std::function<void(const std::string&)> odebrano);
    ~KanalKopii() override;
    bool Slucha() const;
    void Zamknij();

private:
    void Polaczenie();

    std::function<void(const std::string&)> odebrano_;
    std::unique_ptr<QLocalServer> serwer_;
};

// The socket's name for that folder and this user.
QString NazwaKanalu(const std::string& katalogRoboczy);

} // namespace trasograf
