#pragma once

#include <string>

namespace engine {

// What the device says about itself.
struct DeviceInfo {
    std::string deviceModel;
    std::string deviceName;
    std::string operatingSystem;
    int systemMemorySize = 0;   // MB
    int graphicsMemorySize = 0; // MB
    int processorCount = 1;
    int processorFrequency = 0; // MHz, 0 when unknown
    int apiLevel = 0;           // the Android API level; 0 off Android
    bool supportsImageEffects = true;
};

// The device information of the running machine, read once; tests and the executable may
// set another device to stand in for a phone.
class SystemInfo {
public:
    [[nodiscard]] static std::string deviceModel();
    [[nodiscard]] static std::string deviceName();
    [[nodiscard]] static std::string operatingSystem();
    [[nodiscard]] static int systemMemorySize();
    [[nodiscard]] static int graphicsMemorySize();
    [[nodiscard]] static int processorCount();
    [[nodiscard]] static int processorFrequency();
    [[nodiscard]] static int apiLevel();
    // Whether the device can post-process camera images; a set device may say no.
    [[nodiscard]] static bool supportsImageEffects();

    [[nodiscard]] static DeviceInfo device();
    static void SetDevice(DeviceInfo device);
    // Back to the machine's own values.
    static void ResetDevice();
    // The machine's own values.
    [[nodiscard]] static DeviceInfo ReadMachine();
};

} // namespace engine
