#pragma once
// The ODBC API: unixODBC's headers stand alone, Windows' own (odbc32) need
// the system's types first.
#include <QtGlobal>

#if defined(Q_OS_WIN)
// The drivers' code uses std::min and std::max.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
