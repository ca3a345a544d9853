#pragma once
// Runs one handler and turns an escaping exception (a dead handle, say) into an error line, so that one
// failing component never stops the frame loop.

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

template <class F>
void SafeCall(Log& log, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        log.Error(std::string(what) + " failed: " + ex.what());
    } catch (...) {
        log.Error(std::string(what) + " failed");
    }
}

}  // namespace engine
