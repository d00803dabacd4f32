#pragma once
// Controls the dialogs share: a push button sized to its caption, a table of whole rows and
// a table column whose editor stops at a length.

#include "analysis/Kryteria.h"

#include <QDate>

class QPushButton;
class QTableWidget;
class QWidget;

namespace trasograf {

// The height of a table row in the dialogs' tables, as in the route table.
inline constexpr int WysokoscWierszaTabeli = 19;

// A push button whose caption always has its room, whatever the layout would give it. Return
// ends an entry in a field, never the dialog, so the button is never the default.
QPushButton* Przycisk(const char* tekst, const char* nazwa, QWidget* rodzic);

// A table without row numbers, of rows of WysokoscWierszaTabeli, selected one whole row at a time.
void TabelaWierszy(QTableWidget* tabela);

// Puts a window of its own, not shown yet, beside `obok` where the screen allows, else over
// `obok`'s right part (app/obliczenia/MiejsceOkna's MiejsceObok), in the frame the desktop draws.
void PostawObok(QWidget* okno, const QWidget* obok);

// A date field's date and the program's day (a TDataCzas of midnight).
QDate DataPola(TDataCzas dzien);
TDataCzas DzienPola(const QDate& data);

// The cells of the column are edited in a field that takes at most `znaki` characters, so
// that a text the database would refuse cannot be typed.
void OgraniczDlugosc(QTableWidget* tabela, int kolumna, int znaki);

} // namespace trasograf
