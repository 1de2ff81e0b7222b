// Trying a server request more than once.
#pragma once

#include "framework/base/log.h"

namespace game {

/// Runs `request` until it succeeds and returns its result; the failure of the last attempt is passed on.
template <class Request>
auto WithAttempts(int attempts, Request request) {
    for (int attempt = 1;; attempt++) {
        try {
            return request();
        } catch (const Exception& error) {
            Log::Info(error);
            if (attempt >= attempts) throw;
        }
    }
}

}  // namespace game
