#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// What a list line shows of an achievement; the progress only when showFullInfo is set.
struct AchievmentInfo {
    std::string id = "NoNameAchievment";
    std::string description = "NoNameAchievment";
    std::shared_ptr<engine::Sprite> icon;
    bool isDone = false;
    int currentProgress = 0;
    int targetValue = 0;
    bool showFullInfo = false;
};
