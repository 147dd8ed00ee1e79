// nel-edi: the window with no command, or one of the commands below.
#include "NelLinhaComando.h"

int main(int argc, char** argv) { return ExecutaLinhaComando(argc, argv); }
