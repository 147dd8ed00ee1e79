#pragma once
// The command line of nel-edi. Exit status: 0 success, 1 the run reported an
// error, 2 usage error. Messages go to standard error in the system's words.
int ExecutaLinhaComando(int argc, char** argv);
