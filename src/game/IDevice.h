#pragma once

#include <string>

namespace turf {

// Facts and services of the device the game runs on (the platform layer implements it).
class IDevice {
public:
    virtual ~IDevice() = default;

    // Keeps the screen from dimming or sleeping while the game runs.
    virtual void KeepScreenAwake() = 0;
    // The device's preferred language as an ISO 639-1 code ("fr", "it", …); empty when unknown.
    virtual std::string DeviceLanguage() const = 0;
};

} // namespace turf
