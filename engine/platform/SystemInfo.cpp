/*
 * Answers device queries from one mutex-guarded state holding two optional records: the machine's
 * own values and a device set in their place. Each getter goes through Current, which prefers the
 * set device and otherwise reads the machine on first use and keeps the result. Setting or
 * resetting a device leaves the machine's record untouched.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::optional<DeviceInfo> machine;
    std::optional<DeviceInfo> custom;
};

State& TheState() {
    static State state;
    return state;
}

// A file that cannot be opened gives an empty string, which ReadMachine turns into its fallback
// model.
std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// A value of /proc/meminfo in MB, or 0.
int MemInfoMegabytes(const char* key) {
    std::ifstream file("/proc/meminfo");
    std::string name;
    long long kilobytes = 0;
    std::string unit;
    while (file >> name >> kilobytes) {
        // Takes the rest of the line, so entries with and without a unit both parse. "MemTotal:
        // 16384000 kB" yields 16384000 / 1024 = 16000.
        std::getline(file, unit);
        if (name == key) {
            return static_cast<int>(kilobytes / 1024);
        }
    }
    return 0;
}

// Uses the first matching line, so one core's current speed stands for all, with the fraction cut:
// 2894.561 becomes 2894. Without such a line the result is 0.
int CpuMegahertz() {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("cpu MHz", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) {
                std::istringstream value(line.substr(colon + 1));
                double mhz = 0.0;
                value >> mhz;
                return static_cast<int>(mhz);
            }
        }
    }
    return 0;
}

// Returns a copy made under the lock, so a later SetDevice cannot change what the caller holds.
// The first machine read also happens under the lock, so threads do not repeat it.
DeviceInfo Current() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (state.custom) {
        return *state.custom;
    }
    if (!state.machine) {
        state.machine = SystemInfo::ReadMachine();
    }
    return *state.machine;
}

} // namespace

// Reads afresh on every call, without the cache. Graphics memory, API level and image effects keep
// the defaults of DeviceInfo.
DeviceInfo SystemInfo::ReadMachine() {
    DeviceInfo info;
    utsname names{};
    if (uname(&names) == 0) {
        info.operatingSystem =
            std::string(names.sysname) + " " + names.release + " " + names.machine;
        info.deviceName = names.nodename;
    }
    info.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (info.deviceModel.empty()) {
        info.deviceModel = "PC";
    }
    info.systemMemorySize = MemInfoMegabytes("MemTotal:");
    // hardware_concurrency may return 0 when the count is unknown; at least 1 is reported.
    info.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    info.processorFrequency = CpuMegahertz();
    return info;
}

std::string SystemInfo::deviceModel() {
    return Current().deviceModel;
}
std::string SystemInfo::deviceName() {
    return Current().deviceName;
}
std::string SystemInfo::operatingSystem() {
    return Current().operatingSystem;
}
int SystemInfo::systemMemorySize() {
    return Current().systemMemorySize;
}
int SystemInfo::graphicsMemorySize() {
    return Current().graphicsMemorySize;
}
int SystemInfo::processorCount() {
    return Current().processorCount;
}
int SystemInfo::processorFrequency() {
    return Current().processorFrequency;
}
int SystemInfo::apiLevel() {
    return Current().apiLevel;
}
bool SystemInfo::supportsImageEffects() {
    return Current().supportsImageEffects;
}
DeviceInfo SystemInfo::device() {
    return Current();
}

void SystemInfo::SetDevice(DeviceInfo device) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.custom = std::move(device);
}

void SystemInfo::ResetDevice() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.custom.reset();
}

} // namespace engine
