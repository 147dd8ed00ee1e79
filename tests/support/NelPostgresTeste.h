#pragma once
// The PostgreSQL of the tests: one server for the whole test binary.
#include "NelServidorPostgres.h"

// Started on first use and stopped when the tests end (a gtest environment
// tears it down), also when a test failed.
TServidorPostgresTeste& PostgresCompartilhado();
