/*
 * Runs a death as two coroutines with the continue button between them. OnPlayerDie sends the
 * notices and starts FadeOut, which darkens the screen, revives the body behind it and opens the
 * die panel; Continue starts FadeIn, which settles the price, clears the screen and reports the
 * cause. currentRessurectInfo links the steps: ChangeRessurectInfo must fill it before
 * RessurectPlayer takes the point and the weapon flag, and its cost waits for PayRessurectCost.
 * deadEventTriggered keeps a second flow from starting, while isDied is cleared at the revival, so
 * a later death during the flow can still be noticed.
 */
#include "game/characters/PlayerDieManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/Transformer.h"
#include "game/city/TrafficManager.h"
#include "game/core/ControlsType.h"
#include "game/core/GameEvent.h"
#include "game/core/SectorManager.h"
#include "game/input/Controls.h"
#include "game/npc/EntityManager.h"
#include "game/quests/DethType.h"
#include "game/quests/GameEventManager.h"
#include "game/services/AndroidTool.h"
#include "game/services/CheckTouch.h"
#include "game/ui/HelpfullAdsManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MenuPanelManager.h"

#include <limits>

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::Relations;

engine::Ptr<PlayerDieManager> PlayerDieManager::instance;

namespace {

// The length in bytes of the first n characters of a UTF-8 text.
std::size_t Utf8Prefix(const std::string& text, std::size_t characters) {
    // Each round takes one lead byte and the continuation bytes (10xxxxxx) behind it, so a cut
    // does not split a character of valid UTF-8. With a one-byte letter followed by a two-byte
    // one, asking for 1 gives 1 and asking for 2 gives 3; asking for more than the text holds
    // gives its full size.
    std::size_t bytes = 0;
    while (bytes < text.size() && characters > 0) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
            ++bytes;
        }
        --characters;
    }
    return bytes;
}

// Counts the bytes that start a character: a one-byte letter and a two-byte one make length 2, not
// 3. The typing loops count in these units and turn them into bytes with Utf8Prefix.
std::size_t Utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

} // namespace

PlayerDieManager* PlayerDieManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<PlayerDieManager>();
    }
    return instance.get();
}

// Looked up anew on each call, so a coroutine that waited many frames works with the body of that
// moment. Null without a PlayerManager.
Player* PlayerDieManager::player() const {
    PlayerManager* manager = PlayerManager::Instance();
    return manager != nullptr ? manager->Player.get() : nullptr;
}

void PlayerDieManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("Continue", &PlayerDieManager::Continue);
}

void PlayerDieManager::Awake() {
    instance = this;
}

engine::GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
    for (const RagdolChanger& changer : RagdolChangers) {
        if (changer.LastHitDamageType == lastDamageType) {
            // The first match decides even when its ragdoll is empty: null comes back and later
            // entries of the same type are not tried.
            return changer.ChangedRagdoll.get();
        }
    }
    return nullptr;
}

float PlayerDieManager::BlackScreenAlpha() const {
    return Links.BlackScreen ? Links.BlackScreen->color().a : 0.0f;
}

void PlayerDieManager::SetBlackScreenAlpha(float alpha) {
    if (engine::ui::Image* screen = Links.BlackScreen.get()) {
        engine::Color color = engine::Color::black;
        color.a = alpha;
        screen->SetColor(color);
    }
}

// FadeOut reads its progress from the image's own alpha, so a value left above zero would shorten
// the next fade.
void PlayerDieManager::ResetPanel() {
    SetBlackScreenAlpha(0.0f);
    if (engine::ui::Text* text = Links.DeadMessageText.get()) {
        text->SetText("");
    }
}

void PlayerDieManager::OnPlayerDie() {
    if (!deadEventTriggered) {
        deadEventTriggered = true;
        ResetPanel();
        if (GameEventManager* events = GameEventManager::InstanceOrNull()) {
            events->QwestFailed(events->CurrentTimeQwest.get());
        }
        PlayerDiedEvent(engine::Time::time());
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            interactions->SwitchInOutVehicleButtons(false, false, false);
        }
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
            factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
            factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
        }
        StartRoutine(FadeOut());
    }
    // Set outside the guard: a death while a flow runs starts nothing here, but the end of FadeIn
    // finds this flag and begins a new flow.
    isDied = true;
}

engine::Routine PlayerDieManager::FadeOut() {
    if (::MenuPanelManager* menu = Links.MenuManager.get()) {
        // Taken before the death panel opens, so that FadeIn can return to the panel that was
        // showing.
        prevPanel = menu->currentPanelAnimator;
        menu->OpenPanel(Links.DeadPanel.get());
    }
    // The step is per frame, not per second: at the default 0.1 full black takes about ten frames.
    // Testing the image itself matters, because a missing one reads as alpha 0 and the loop would
    // not end.
    while (Links.BlackScreen && BlackScreenAlpha() < BlackScreenLevel) {
        SetBlackScreenAlpha(BlackScreenAlpha() + FadeSpeed);
        co_await engine::WaitForNextFrame();
    }
    // Has to come before RessurectPlayer, which moves the body: the enemies to clear are those
    // around the place of death.
    if (const Player* body = player()) {
        EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(body->transform()->position(),
                                                                    ClearAroundRadius);
    }
    SectorManager::Instance().PlayerDieEvent();
    ChangeRessurectInfo();
    RessurectPlayer();
    const std::size_t length = Utf8Length(DeadMessage);
    for (std::size_t typed = 1; typed <= length; ++typed) {
        if (engine::ui::Text* text = Links.DeadMessageText.get()) {
            text->SetText(DeadMessage.substr(0, Utf8Prefix(DeadMessage, typed)));
        }
        co_await engine::WaitForSecondsRealtime(TextTypingDelay);
    }
    co_await engine::WaitForSecondsRealtime(WaitingTime);
    if (diePanel) {
        diePanel->SetActive(true);
    }
    // The reverse of the test at the start of a game scene: with the shield flag set the
    // interstitial comes after 1 s, without it the tap screen shows.
    if (AndroidTool::single().ShieldAddress) {
        AndroidTool::single().ChaPing(1.0f);
    } else {
        CheckTouch::Show({});
    }
}

void PlayerDieManager::ChangeRessurectInfo() {
    Player* body = player();
    currentRessurectInfo.RessurectCost = HospitalRessurectCost;
    currentRessurectInfo.RessurectTransform = nullptr;
    if (body == nullptr) {
        return;
    }
    if (body->LastDamageType == DamageType::Water) {
        currentRessurectInfo.WeaponLost = LostWeaponAfterDead;
        // The nearest port; none listed leaves the point empty, and the hospital takes over.
        const engine::Vector3 position = body->transform()->position();
        // Starting at infinity lets the first valid port win whatever its distance; on a tie the
        // earlier one in the list stays.
        float best = std::numeric_limits<float>::infinity();
        for (const auto& port : Ports) {
            if (!port) {
                continue;
            }
            const float distance =
                engine::Vector3::Distance(port->transform()->position(), position);
            if (distance < best) {
                best = distance;
                currentRessurectInfo.RessurectTransform = port->transform();
            }
        }
    } else if (body->LastHitOwner && body->LastHitOwner->Faction == Faction::Police) {
        currentRessurectInfo.WeaponLost = LostWeaponAfterDead;
        currentRessurectInfo.RessurectTransform =
            PoliceRessurectPoint ? PoliceRessurectPoint->transform() : nullptr;
        // The police price applies even when no police point is set and RessurectPlayer falls back
        // to the hospital.
        currentRessurectInfo.RessurectCost = PoliceRessurectCost;
    } else {
        // The weapon flag is not touched here. RessurectPlayer clears it after each use, so a
        // death that ends at the hospital costs no weapon.
        currentRessurectInfo.RessurectTransform =
            HospitalRessurectPoint ? HospitalRessurectPoint->transform() : nullptr;
    }
}

void PlayerDieManager::RessurectPlayer() {
    Player* body = player();
    if (body == nullptr) {
        isDied = false;
        return;
    }
    body->Resurrect();
    if (currentRessurectInfo.WeaponLost) {
        body->LostCurrentWeapon();
        currentRessurectInfo.WeaponLost = false;
    }
    if (!currentRessurectInfo.RessurectTransform) {
        engine::Log::Error("Variable RessurectTransform is not assigned.");
        currentRessurectInfo.RessurectTransform =
            HospitalRessurectPoint ? HospitalRessurectPoint->transform() : nullptr;
    }
    // When the hospital point is missing too, the body is revived where it lies.
    if (const engine::Transform* point = currentRessurectInfo.RessurectTransform.get()) {
        body->transform()->SetPositionAndRotation(point->position(), point->rotation());
    }
    currentRessurectInfo.RessurectTransform = nullptr;
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) {
        traffic->ResetCopsVehicleSlot();
    }
    isDied = false;
    PlayerResurrectEvent(engine::Time::time());
}

void PlayerDieManager::Continue() {
    StartRoutine(FadeIn());
    if (diePanel) {
        diePanel->SetActive(false);
    }
}

engine::Routine PlayerDieManager::FadeIn() {
    // The decrement inside the test makes a length of 3 run with 2, 1 and 0, ending on an empty
    // text. An empty message skips the loop, with no wrap-around of the unsigned counter.
    for (std::size_t left = Utf8Length(DeadMessage); left-- > 0;) {
        if (engine::ui::Text* text = Links.DeadMessageText.get()) {
            text->SetText(text->text().substr(0, Utf8Prefix(text->text(), left)));
        }
        co_await engine::WaitForSecondsRealtime(TextTypingDelay * 0.5f);
    }
    const int cost = currentRessurectInfo.RessurectCost;
    // The help is offered only to a player who has at least half the price, in whole numbers: at
    // 500, money of 249 is charged directly and 250 brings the offer.
    if (cost <= 0 || PlayerInfoManager::Money() < cost / 2) {
        PayRessurectCost(false);
    } else if (HelpfullAdsManager* help = HelpfullAdsManager::Instance()) {
        // The answer may arrive after this manager is gone, so the callback holds an engine::Ptr
        // and tests it instead of capturing this.
        engine::Ptr<PlayerDieManager> self = this;
        help->OfferAssistance(HelpfullAdsType::Ressurect, [self](bool answer) {
            if (PlayerDieManager* manager = self.get()) {
                manager->PayRessurectCost(answer);
            }
        });
    } else {
        PayRessurectCost(false);
    }
    // The flow does not wait for the offer's answer; the price stays in currentRessurectInfo until
    // then. From here on a new death starts its own flow.
    deadEventTriggered = false;
    while (Links.BlackScreen && BlackScreenAlpha() > 0.0f) {
        // Twice the speed of the fade to black, about five frames from full black at the default.
        // The floor at 0 lets the last step land exactly on the value that ends the loop.
        SetBlackScreenAlpha(std::max(0.0f, BlackScreenAlpha() - FadeSpeed * 2.0f));
        co_await engine::WaitForNextFrame();
    }
    if (::MenuPanelManager* menu = Links.MenuManager.get(); menu != nullptr && prevPanel) {
        menu->OpenPanel(prevPanel.get());
    }
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    co_await engine::WaitForSeconds(DeadEventDelay);
    // The death is reported only once a running transformation is over. A body without a
    // transformer, or no body at all, ends the wait at once.
    while (true) {
        Player* body = player();
        const ::Transformer* transformer = body != nullptr ? body->Transformer.get() : nullptr;
        if (transformer == nullptr || !transformer->transformating) {
            break;
        }
        co_await engine::WaitForNextFrame();
    }
    if (OnPlayerDieEvent) {
        OnPlayerDieEvent->Raise();
    }
    DethType kind = DethType::None;
    // A death in a car takes precedence over the damage type. The flag is used up here so that the
    // next death is judged by its own cause; damage types not listed below are reported as None.
    if (dieInCar) {
        kind = DethType::CarAccident;
        dieInCar = false;
    } else if (const Player* body = player()) {
        switch (body->LastDamageType) {
        case DamageType::Water:
            kind = DethType::Drowing;
            break;
        case DamageType::Explosion:
            kind = DethType::Explosion;
            break;
        case DamageType::Collision:
            kind = DethType::Falling;
            break;
        case DamageType::Bullet:
            kind = DethType::Shooting;
            break;
        default:
            break;
        }
    }
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) {
        events->Event->PlayerDeadEvent(kind);
    }
    // A death while this flow ran, after the respawn, would otherwise leave the body dead
    // with no flow to bring it back: it gets a flow of its own.
    if (isDied) {
        OnPlayerDie();
    }
}

void PlayerDieManager::PayRessurectCost(bool answer) {
    int& cost = currentRessurectInfo.RessurectCost;
    if (!answer && cost != 0) {
        PlayerInfoManager::SetMoney(PlayerInfoManager::Money() - cost);
        if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
            log->RegisterNewMessage(MessageType::NegativeMoney, std::to_string(-cost));
        }
    }
    // Cleared on either answer, so a second call for the same death charges nothing. cost is a
    // reference, which is why it must stay intact until the money and the log message have used
    // it.
    cost = 0;
}
