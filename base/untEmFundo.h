#pragma once
// One blocking step (a transfer, a post) run on a worker thread while the
// calling thread keeps serving its events, so a window goes on painting. The
// call returns when the step is over; an error of the step is raised again on
// the caller's thread. Whoever calls it decides which input the events served
// in the meantime may carry.
#include <functional>

void RodaEmFundo(const std::function<void()>& passo);
