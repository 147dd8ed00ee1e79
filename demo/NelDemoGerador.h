#pragma once
// Extra orders for benchmarks: generated inside the database by one block of
// procedural SQL, so thousands of orders take a fraction of a second.
class TDemoBase;

// Adds `pedidos` released, pending orders (numbers from 500001, five
// items each) to company _001, cycling through its customers, carriers and
// active stock rows. Runs in the connection's open transaction.
void GeraPedidosDemo(TDemoBase& base, int pedidos);
