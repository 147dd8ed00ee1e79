#pragma once
// A TCP port on 127.0.0.1 that nothing listens on right now, for a server a
// test or benchmark starts (or for a connection that must be refused).
int PortaLivre();
