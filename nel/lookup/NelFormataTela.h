#pragma once
// The house style given to a registration form opened from the search, and
// the icons of the search (the image list of 20 by 20 glyphs). Qt widgets
// carry no Tag: the form's buttons keep theirs in the dynamic property "Tag".
#include <QIcon>

class QWidget;

// Tags that leave a button enabled on a registration form opened from the
// search; every other button (untagged too) is disabled.
bool TagHabilitada(int iTag);
// The Tag of a widget (0 without one).
int TagDe(const QWidget* controle);

// Icon number iIndice of the search's list: 40 is the search glyph of
// TPesquisa, the others are the platform's standard pictures.
QIcon IconeLista(int iIndice);
inline constexpr int kIconePesquisa = 40;

// White background; Tahoma in RGB 64,64,64 on the form's controls; flat
// grids; buttons with plain font, their Tag's icon, and disabled unless their
// Tag allows them. The form is repainted at the event loop's next turn.
void FormataTela(QWidget* tela);
