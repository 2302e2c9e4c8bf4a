#pragma once

#include <map>
#include <string>
#include <vector>

// The names of the quest progress in the save store ("v1_3_" + the name).
enum class QwestProfileList { QwestStatus = 0, QwestArrow = 1 };

// The saved quest values: the status map of done quests (only the presence of a name counts)
// and the quest-arrow setting. Both are stored with their default on first read.
class QwestProfile {
public:
    static constexpr const char* QwestStatusName = "QwestStatus";
    static constexpr const char* QwestArrowName = "QwestArrow";

    [[nodiscard]] static std::map<std::string, bool> QwestStatus();
    // Refused, with an error logged, while the stored map does not read: a completion then
    // never writes over the progress it holds.
    static void SetQwestStatus(const std::map<std::string, bool>& status);
    [[nodiscard]] static bool QwestArrow();
    static void SetQwestArrow(bool on);

    // The progress reset deletes these keys.
    [[nodiscard]] static std::vector<std::string> QwestProfileListNames();
    static void RegisterResetNames();
};
