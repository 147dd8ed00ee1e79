#pragma once
// A server a test starts (a partner simulator, a database server) ends with
// the test process: a test that crashes leaves nothing listening, and nothing
// holding the output that ctest waits on.
#include <QProcess>

void TerminaComOTeste(QProcess& processo);

// Reads the child's standard output until "PORTA <n>" appears (the simulators
// print it once they listen); 0 when the child ends or the time runs out first.
int EsperaPorta(QProcess& processo, int segundos);
