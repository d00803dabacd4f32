#pragma once
// A window program on Windows (the GUI subsystem) starts without a console: what it prints
// for --help and --version would reach nobody in the command prompt that started it.

namespace trasograf {

// Puts standard output and error on the console of the process that started this one, where
// they lead nowhere and that process has a console; elsewhere it does nothing.
void PiszDoKonsoliRodzica();

} // namespace trasograf
