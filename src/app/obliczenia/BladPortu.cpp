/*
 * Turns a failed port opening into Polish text, with a longer message for a window and a one-line
 * form for a terminal. Both choose by the kind of failure and then by which details were filled
 * in, since an empty group, program or device changes the wording. Kinds without a text of their
 * own leave the switch and get the general one.
 */
#include "app/obliczenia/BladPortu.h"

namespace trasograf {

namespace {
std::string Ogolny(const std::string& nr) {
    return "Port COM" + nr +
           " jest aktualnie niedostępny!\n\nZamknij aplikacje korzystające z portu COM" + nr +
           " i spróbuj ponownie.";
}
} // namespace

std::string OpisPortu(int numer, const std::string& urzadzenie) {
    return "COM" + std::to_string(numer) + (urzadzenie.empty() ? "" : " (" + urzadzenie + ")");
}

std::string TekstNiedostepnegoPortu(int numer, const BladPortu& b) {
    const std::string nr = std::to_string(numer);
    const std::string port = OpisPortu(numer, b.Urzadzenie);
    // There is no default label: a kind that breaks out, or has no case, reaches the general text
    // after the switch.
    switch (b.Rodzaj) {
    case RodzajBleduPortu::Nieznany:
    // Told in general terms here, while OpisBleduPortu names the path as no serial device.
    case RodzajBleduPortu::NieUrzadzenie:
        break;
    case RodzajBleduPortu::BrakUrzadzenia:
        return "Urządzenie portu " + port +
               " nie istnieje!\n\nPodłącz rejestrator do komputera albo wybierz jego urządzenie "
               "w ustawieniach i spróbuj ponownie.";
    case RodzajBleduPortu::BrakUprawnien:
        // An empty group is tested first, as the two texts below name it. WGrupie then decides
        // between logging in again and the command that adds the account: group dialout with
        // WGrupie false gives "sudo usermod -aG dialout $USER".
        if (b.Grupa.empty())
            return "Brak uprawnień do portu " + port +
                   "!\n\nPoproś administratora komputera o dostęp do tego urządzenia.";
        if (b.WGrupie)
            return "Brak uprawnień do portu " + port + "!\n\nTwoje konto należy już do grupy " +
                   b.Grupa + ", ale ta sesja jeszcze tego nie uwzględnia: zaloguj się ponownie.";
        return "Brak uprawnień do portu " + port + "!\n\nDodaj swoje konto do grupy " + b.Grupa +
               " poleceniem: sudo usermod -aG " + b.Grupa +
               " $USER, a następnie zaloguj się ponownie.";
    case RodzajBleduPortu::Zajety:
        if (b.Program.empty())
            return "Port " + port + " jest używany przez inny program!\n\nZamknij aplikacje " +
                   "korzystające z portu COM" + nr + " i spróbuj ponownie.";
        return "Port " + port + " jest używany przez program " + b.Program +
               "!\n\nZamknij ten program i spróbuj ponownie.";
    }
    return Ogolny(nr);
}

std::string OpisBleduPortu(const BladPortu& b, const std::string& opisSystemu) {
    const std::string& u = b.Urzadzenie;
    // Comes before the switch because the texts below are built around the path.
    if (u.empty())
        return "port nie ma przypisanego urządzenia";
    switch (b.Rodzaj) {
    case RodzajBleduPortu::Nieznany:
        break;
    case RodzajBleduPortu::BrakUrzadzenia:
        return "urządzenie " + u + " nie istnieje";
    case RodzajBleduPortu::NieUrzadzenie:
        return u + " nie jest urządzeniem szeregowym";
    case RodzajBleduPortu::BrakUprawnien:
        if (b.Grupa.empty())
            return "brak uprawnień do " + u +
                   ". Poproś administratora komputera o dostęp do tego urządzenia.";
        if (b.WGrupie)
            return "brak uprawnień do " + u + " (grupa " + b.Grupa +
                   "). Twoje konto należy już do tej grupy, ale ta sesja jeszcze tego nie "
                   "uwzględnia: zaloguj się ponownie.";
        return "brak uprawnień do " + u + " (grupa " + b.Grupa + "). Dodaj swoje konto do grupy " +
               b.Grupa + " poleceniem: sudo usermod -aG " + b.Grupa +
               " $USER, a następnie zaloguj się ponownie.";
    case RodzajBleduPortu::Zajety:
        return "urządzenie " + u + " jest używane przez inny program" +
               (b.Program.empty() ? "" : ": " + b.Program);
    }
    // Of the listed kinds only Nieznany gets here: "/dev/ttyS0" with "Input/output error" reads
    // "urządzenia /dev/ttyS0 nie można otworzyć: Input/output error", and without a system text
    // the colon goes too.
    return "urządzenia " + u + " nie można otworzyć" +
           (opisSystemu.empty() ? "" : ": " + opisSystemu);
}

} // namespace trasograf
