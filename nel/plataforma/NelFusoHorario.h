#pragma once
// Every local date and time built from a row asks the C library for the time
// zone; with TZ unset glibc re-reads /etc/localtime on each call (about 10 us,
// a second per 100k time stamps). Naming the file once keeps the same zone.
// Called before the first connection of any driver; a no-op elsewhere.
void FixaFusoHorario();
