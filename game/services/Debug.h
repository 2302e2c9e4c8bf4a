#pragma once

#include "engine/core/Ptr.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace UITemplate {

// The ads' on-screen log: only LogMessage writes, to logText when one is set.
class Debug {
public:
    static void Log(const std::string&) {}
    static void InitLog() {}
    static void LogFormat(const std::string&) {}
    // Appends a line break and the message.
    static void LogMessage(const std::string& message);

    static inline engine::Ptr<engine::ui::Text> logText;
};

} // namespace UITemplate
