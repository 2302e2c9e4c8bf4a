/*
 * Gathers small stateless helpers for the clipboard, folders, transforms, chance tests and local
 * time. The transform helpers write straight to the object passed in, which must not be null. The
 * two time checks share TimeManager::LocalNow as their clock, so they follow whatever local time
 * it reports.
 */
#include "game/core/ZTool.h"

#include "engine/core/Transform.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/TimeManager.h"

#include <chrono>

void ZTool::CopyText(std::string_view text) {
    engine::Clipboard::SetText(text);
}

std::filesystem::path ZTool::CheckAndCreateDirectory(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        // Missing parent folders are created as well, and a failure throws
        // std::filesystem::filesystem_error.
        std::filesystem::create_directories(path);
    }
    return path;
}

engine::Vector2 ZTool::WorldToScreenPoint(const engine::Canvas* canvas,
                                          const engine::Vector3& position) {
    engine::Camera* camera = canvas->worldCamera();
    // The same camera serves both steps, because the second has to interpret the screen point in
    // the view that produced it.
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(camera, position);
    auto* rect = dynamic_cast<engine::RectTransform*>(canvas->transform());
    engine::Vector2 local;
    if (rect == nullptr || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                               rect, screen, camera, local)) {
        // Without a rectangle, or when the conversion fails, the caller gets the unconverted
        // screen point.
        return screen;
    }
    return local;
}

void ZTool::Identity(engine::Transform* transform) {
    transform->SetLocalPosition(engine::Vector3::zero);
    transform->SetLocalRotation(engine::Quaternion::identity);
    transform->SetLocalScale(engine::Vector3::one);
}

// The setter takes a whole vector, so this and the setters below read the current position and
// pass the untouched components back.
void ZTool::SetLocalPosX(engine::Transform* transform, float x) {
    engine::Vector3 p = transform->localPosition();
    transform->SetLocalPosition({x, p.y, p.z});
}

void ZTool::SetLocalPosY(engine::Transform* transform, float y) {
    engine::Vector3 p = transform->localPosition();
    transform->SetLocalPosition({p.x, y, p.z});
}

void ZTool::SetLocalPosZ(engine::Transform* transform, float z) {
    engine::Vector3 p = transform->localPosition();
    transform->SetLocalPosition({p.x, p.y, z});
}

void ZTool::SetLocalPosXY(engine::Transform* transform, float x, float y) {
    engine::Vector3 p = transform->localPosition();
    transform->SetLocalPosition({x, y, p.z});
}

void ZTool::SetLocalPosXZ(engine::Transform* transform, float x, float z) {
    engine::Vector3 p = transform->localPosition();
    transform->SetLocalPosition({x, p.y, z});
}

void ZTool::SetLocalPosYZ(engine::Transform* transform, float y, float z) {
    engine::Vector3 p = transform->localPosition();
    transform->SetLocalPosition({p.x, y, z});
}

void ZTool::AddChild(engine::Transform* parent, engine::Transform* child) {
    child->SetParent(parent, true);
}

bool ZTool::IsInRange(int range, int minInclusive, int maxExclusive) {
    // With range 30 and bounds 0 and 100, the values 0 to 29 pass, 30 out of 100. A range at or
    // below the minimum fails, and one at or above the exclusive maximum passes.
    return engine::Random::Range(minInclusive, maxExclusive) < range;
}

bool ZTool::InShieldTime() {
    using namespace std::chrono;
    const local_seconds now = TimeManager::LocalNow();
    const local_days today = floor<days>(now);
    const weekday day{today};
    // Time since local midnight is cut to whole hours, so 18:59 gives 18 and still counts, while
    // 19:00 does not.
    const auto hour = duration_cast<hours>(now - today).count();
    const bool workday = day != Saturday && day != Sunday;
    return workday && hour >= 9 && hour <= 18;
}

bool ZTool::InTimeRange(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year),
                              std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // date.ok() rejects days the month lacks, such as 30 February. The time parts need their own
    // limits, because hours(25) would simply roll over into the next day.
    if (month < 1 || day < 1 || !date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        throw std::invalid_argument("InTimeRange: not a valid date and time");
    }
    const local_seconds moment = local_days(date) + hours(hour) + minutes(minute) + seconds(second);
    // The comparison is strict: at the given moment itself the result is already false.
    return TimeManager::LocalNow() < moment;
}
