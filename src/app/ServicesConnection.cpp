/*
 * Gives the engine the services and pumps their main-thread queue from a frame hook; the
 * destructor sets the wake-up callback back to null.
 */
#include "app/ServicesConnection.h"

#include "platform/engine/Engine.h"
#include "platform/services/Services.h"

ServicesConnection::ServicesConnection(engine::Engine& engine, services::Services& services)
    : services_(services) {
    engine.SetServices(&services);
    engine.AddFrameHook([&services] { services.MainThread().Pump(); });
    services.MainThread().SetWakeUp([&wakeUp = engine.wakeUp()] { wakeUp.Raise(); });
}

ServicesConnection::~ServicesConnection() { services_.MainThread().SetWakeUp(nullptr); }
