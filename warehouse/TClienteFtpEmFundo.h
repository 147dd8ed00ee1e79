#pragma once
// An FTP client whose every call runs on a worker thread while the calling
// thread keeps serving its events (a window goes on painting during a slow
// transfer). Calls stay one at a time and in order; an error of the worker is
// raised again on the caller's thread. Whoever uses it decides which input the
// events served in the meantime may carry.
#include <memory>

#include "TClienteFtp.h"

std::unique_ptr<IClienteFtp> ClienteFtpEmFundo(std::unique_ptr<IClienteFtp> cliente);
