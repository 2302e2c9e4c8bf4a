/*
 * Holds the one installed set of answers and supplies the neutral defaults behind it. Callers go
 * through Get on each use, so they need not know whether anything was installed. An installed
 * subclass that overrides only some methods inherits the neutral answers for the rest.
 */
#include "game/quests/QwestHooks.h"

namespace {

std::unique_ptr<QwestHooks>& Installed() {
    // A function-local static is built on first use, so Install and Get work whatever the order in
    // which other statics are initialised.
    static std::unique_ptr<QwestHooks> hooks;
    return hooks;
}

} // namespace

QwestHooks& QwestHooks::Get() {
    // This fallback lives apart from the installed hooks, so Get can return a reference even when
    // none are installed.
    static QwestHooks empty;
    std::unique_ptr<QwestHooks>& hooks = Installed();
    return hooks ? *hooks : empty;
}

void QwestHooks::Install(std::unique_ptr<QwestHooks> hooks) {
    // The previous hooks are destroyed here, so a reference obtained from Get earlier must not be
    // kept across an Install.
    Installed() = std::move(hooks);
}

engine::Vector3 QwestHooks::PlayerPosition() const {
    return engine::Vector3::zero;
}

bool QwestHooks::IsPlayerSensor(const engine::Collider*) const {
    return false;
}

bool QwestHooks::IsPlayerSource(const engine::Collider*) const {
    return false;
}

bool QwestHooks::IsPlayerDriving() const {
    return false;
}

DrivableVehicle* QwestHooks::LastDrivenVehicle() const {
    return nullptr;
}

bool QwestHooks::IsPlayerVehicle(const engine::Collider*) const {
    return false;
}

std::pair<float, float> QwestHooks::PlayerHealth() const {
    return {0.0f, 0.0f};
}

void QwestHooks::AddPlayerHealth(float) const {}

void QwestHooks::AddPlayerStamina(float) const {}

bool QwestHooks::UseMedicine() const {
    return false;
}

void QwestHooks::AddMedicine() const {}

std::vector<QwestHooks::ObjectRespawner*>
QwestHooks::RespawnersUnder(const engine::Transform*) const {
    return {};
}

void QwestHooks::SetCollectionSpot(ObjectRespawner*, bool) const {}

engine::GameObject* QwestHooks::SpotTemplate(const ObjectRespawner*) const {
    return nullptr;
}

engine::GameObject* QwestHooks::SpotObject(const ObjectRespawner*) const {
    return nullptr;
}

int QwestHooks::VipLevel() const {
    return 0;
}

float QwestHooks::VipMult(Payout) const {
    return 0.0f;
}

void QwestHooks::Pay(Payout, int, bool) const {}

void QwestHooks::ChangeRelation(Faction, float) const {}

void QwestHooks::SaveRelations() const {}

void QwestHooks::SetQuestMark(engine::Transform*) const {}

void QwestHooks::ShowMapMarkIcon(engine::GameObject*, bool) const {}

void QwestHooks::SetQwestPointPosition(const engine::Vector3&) const {}

void QwestHooks::DeleteQwestPoint() const {}

void QwestHooks::PlayTimeQuestClip() const {}

void QwestHooks::StopTimeQuestClip() const {}
