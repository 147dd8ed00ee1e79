#pragma once
// Opens the registration form of a search ("Incluir novo"): loads the module
// sBpl when given, creates the form registered as sForm over the search,
// styles it and shows it without waiting. Failures are shown to the operator
// ("Não foi possível encontrar a classe da Tela!", "Não foi possível carregar
// Tela!"); the result is the new form, or nullptr.
#include <QString>

class QWidget;

QWidget* AbreCadastro(const QString& sBpl, const QString& sForm, QWidget* pesquisa);
