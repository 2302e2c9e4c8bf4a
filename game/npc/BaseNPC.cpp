/*
 * Switches an NPC between pooled brains: the old brain is stopped and returned, a new one is taken
 * by its link, parented under the root and started. Init starts the quiet brain, an alarm switches
 * to the combat brain, and DeInit drops whichever runs. currentNpcController and
 * currentControllerType describe the running brain together, and a brain's start may switch again
 * from within. The slow update made in Awake sends the NPC back to its pool once it is outside the
 * active sectors.
 */
#include "game/npc/BaseNPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/SmartHumanoidController.h"

#include <stdexcept>
#include <utility>

namespace {

// A function's static is built on first use and shared by every NPC; it stays empty until
// something is installed.
BaseNPC::FriendlyTest& InstalledFriendlyTest() {
    static BaseNPC::FriendlyTest test;
    return test;
}

BaseNPC::HealthEntityOf& InstalledHealthEntityOf() {
    static BaseNPC::HealthEntityOf of;
    return of;
}

} // namespace

std::string ToString(BaseNPC::NPCControllerType type) {
    switch (type) {
    case BaseNPC::NPCControllerType::None:
        return "None";
    case BaseNPC::NPCControllerType::Simple:
        return "Simple";
    case BaseNPC::NPCControllerType::Smart:
        return "Smart";
    case BaseNPC::NPCControllerType::Pedestrian:
        return "Pedestrian";
    case BaseNPC::NPCControllerType::Boss:
        return "Boss";
    }
    // A value outside the enum prints as its number.
    return std::to_string(static_cast<int>(type));
}

void BaseNPC::InstallFriendlyTest(FriendlyTest test) {
    InstalledFriendlyTest() = std::move(test);
}

void BaseNPC::InstallHealthEntityOf(HealthEntityOf of) {
    InstalledHealthEntityOf() = std::move(of);
}

// slowUpdateProc is left out because its callback captures this: a copied one would run the update
// of the NPC it came from. The brain, its type and the sector timer start from their defaults.
BaseNPC::BaseNPC(const BaseNPC& other)
    : Component(other), IInitable(other), Controllers(other.Controllers),
      QuietControllerType(other.QuietControllerType), NPCRigidbody(other.NPCRigidbody),
      NPCAnimator(other.NPCAnimator), RootModel(other.RootModel),
      SpecificNpcLinks(other.SpecificNpcLinks), StatusNpc(other.StatusNpc),
      NPCPhrases(other.NPCPhrases) {}

void BaseNPC::RegisterMethods(engine::MethodTable& table) {
    table.Add("TryTalk", &BaseNPC::TryTalk);
}

void BaseNPC::Awake() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.0f);
}

void BaseNPC::FixedUpdate() {
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void BaseNPC::Init() {
    ChangeController(QuietControllerType);
    toCheckSectorTimer = ToCheckSectorTime;
}

void BaseNPC::DeInit() {
    DropController();
}

BaseControllerNPC* BaseNPC::CurrentController() const {
    return currentNpcController.get();
}

BaseControllerNPC* BaseNPC::ChangeController(NPCControllerType newControllerType) {
    BaseControllerNPC* controller = nullptr;
    ChangeController(newControllerType, controller);
    return controller;
}

void BaseNPC::ChangeController(NPCControllerType newControllerType,
                               BaseControllerNPC*& controller) {
    // Asking for the type already running restarts nothing and hands back the running brain.
    if (newControllerType != currentControllerType) {
        DropController();
        BaseControllerNPC* brainTemplate = nullptr;
        for (const NPCControllerLink& link : Controllers) {
            // The first link of the type decides; if its template is null, later links of the same
            // type are not tried and the switch throws.
            if (link.ControllerType == newControllerType) {
                brainTemplate = link.Controller.get();
                break;
            }
        }
        if (brainTemplate == nullptr) {
            throw std::runtime_error("Controller type '" + ToString(newControllerType) +
                                     "' for NPC '" + gameObject()->name() + "' not assigned!");
        }
        engine::Transform* root = transform();
        BaseControllerNPC* brain =
            PoolManager::Instance().GetFromPool(brainTemplate, root->position(), root->rotation());
        brain->transform()->SetParent(root, true);
        // Set before Init, so that a switch made inside Init finds this brain and returns it to
        // the pool.
        currentNpcController = brain;
        brain->Init(this);
        // The brain's start may already have handed the NPC on (a brain that gives up at once).
        if (currentNpcController.get() == brain) {
            // Example: if the Init of a Smart brain switches to Simple, the inner call has already
            // stored the Simple brain and its type. Writing Smart here would mislabel it, and a
            // later request for Smart would be ignored.
            currentControllerType = newControllerType;
        }
    }
    controller = currentNpcController.get();
}

void BaseNPC::DropController() {
    BaseControllerNPC* running = currentNpcController.get();
    // Both fields are cleared before DeInit, so a call back into the NPC from there finds no brain
    // and cannot drop this one twice.
    currentNpcController = nullptr;
    currentControllerType = NPCControllerType::None;
    if (running == nullptr) {
        return;
    }
    running->DeInit();
    // With no pool left, the brain is only stopped and stays where it is.
    if (PoolManager::Exists()) {
        PoolManager::Instance().ReturnToPool(running);
    }
}

void BaseNPC::OnAlarm(HitEntity* disturber) {
    if (disturber == nullptr) {
        throw std::invalid_argument("BaseNPC: an alarm without a disturber");
    }
    if (const FriendlyTest& friendly = InstalledFriendlyTest();
        friendly && friendly(disturber, *this)) {
        return;
    }
    // If the combat brain already runs, this returns it unchanged, so a further alarm only adds
    // its target. The cast gives null when the brain running afterwards is of another class, and
    // the alarm then ends with the switch alone.
    auto* smart =
        dynamic_cast<SmartHumanoidController*>(ChangeController(NPCControllerType::Smart));
    if (smart != nullptr) {
        smart->AddPersonalTarget(disturber);
        smart->InitBackToDummyLogic();
    }
}

void BaseNPC::TryTalk(TalkingObject::PhraseType type) {
    if (TalkingObject* phrases = NPCPhrases.get()) {
        phrases->TalkPhraseOfType(type);
    }
}

void BaseNPC::SlowUpdate() {
    // The call that uses up the timer still returns. With a step of 1 s the first call takes it
    // from 1 to 0, and the second is the first to check the sector.
    if (toCheckSectorTimer > 0.0f) {
        toCheckSectorTimer -= slowUpdateProc->DeltaTime();
        return;
    }
    if (SectorManager::Exists() &&
        !SectorManager::Instance().IsInActiveSector(transform()->position()) &&
        PoolManager::Exists()) {
        PoolManager::Instance().ReturnToPool(this);
    }
}

void BaseNPC::SmashByDriver() {
    auto* brain = dynamic_cast<SmartHumanoidController*>(CurrentController());
    if (brain == nullptr) {
        engine::Log::Error("Smash: NPC '" + gameObject()->name() + "' runs no combat brain");
        return;
    }
    SmartHumanoidAnimationController* driver = brain->AnimationController.get();
    if (driver == nullptr) {
        engine::Log::Error("Smash: the combat brain of NPC '" + gameObject()->name() +
                           "' has no driver");
        return;
    }
    driver->Smash(HealthEntity(), {gameObject()});
}

BaseNPC::HitEntity* BaseNPC::HealthEntity() {
    const HealthEntityOf& healthOf = InstalledHealthEntityOf();
    return healthOf ? healthOf(*this) : nullptr;
}
