#pragma once
// The commands of nel-edi, each taking the arguments after its name.
#include <QStringList>

int AbreJanela();
int ComandoDemo(const QStringList& args);
int ComandoProtege(const QStringList& args);
int ComandoSql(const QStringList& args);
// sql --traduzir --driver FB|Ora|PG: the arguments after "sql", "--traduzir" included.
int ComandoTraduzir(const QStringList& args);
int ComandoPier8(const QStringList& args);
int ComandoArmazem(const QStringList& args);
// armazem inspecionar: the arguments after "inspecionar".
int ComandoInspecionar(const QStringList& args);
// servico [--uma-vez]: the unattended exchange; estado: its health.
int ComandoServico(const QStringList& args);
int ComandoEstado(const QStringList& args);

// Prints a usage error and returns 2.
int ErroDeUso(const QString& mensagem);
