/*
 * Stages one shop item at a time in a preview room. ShowItem drives the work: it moves the dummy,
 * picks a camera target, drops the previous model and rebuilds a private loadout from the
 * player's, then SetNewItem either writes skin IDs into that loadout or instantiates a model, and
 * StuffManager redraws the dummy from the result. A gliding MoveCameraTo just records the target;
 * Update carries out the motion and the background fade, which share needToMove and faded. Init or
 * DummyInit has to find the dummy's helper first, since ShowItem skips the dressing without it.
 */
#include "game/store/PreviewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/characters/PlayerManager.h"
#include "game/shop/GameItemAbility.h"
#include "game/shop/GameItemAccessory.h"
#include "game/shop/GameItemClothes.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/PreviewStuffHelper.h"
#include "game/shop/ShopManager.h"
#include "game/store/DummyShopController.h"
#include "game/store/PrevewAnimationController.h"
#include "game/store/PreviewRotator.h"
#include "game/store/StuffManager.h"

#include <array>

using Game::Shop::Loadout;

namespace {

// Weapon slots that ResetPreviewLoadout sets to 0 when it creates the loadout. 0 is also what
// PutOn writes to empty a skin slot.
constexpr std::array<const char*, 6> PreviewWeaponKeys = {
    "MeleeWeaponID", "AdditionalWeaponID", "MainWeaponID",
    "HeavyWeaponID", "UniversalWeaponID",  "SpecialWeaponID",
};

void SetActive(const engine::Ptr<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// One search serves the three spot tables; the member pointers say which field is the key and
// which holds the transform. The first match wins, so later duplicates are ignored. A matching
// record whose transform is unset gives null without the log line, so callers must test the result
// in either case.
template <class Record, class Position, class Field>
engine::Transform* FindSpot(const std::vector<Record>& records, Position Record::*position,
                            Field Record::*spot, Position wanted) {
    for (const Record& record : records) {
        if (record.*position == wanted) {
            return (record.*spot).get();
        }
    }
    engine::Log::Error(PreviewManager::NoTransformMessage);
    return nullptr;
}

// The preview helper wears its accessories where the player's body does.
void CopyPlaceholder(const engine::Ptr<engine::Transform>& from,
                     const engine::Ptr<engine::Transform>& to) {
    if (!from || !to) {
        return;
    }
    // Local values are copied, so the spot keeps the same relation to its own parent on the
    // preview body as it has on the player's, wherever the two bodies stand.
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
}

} // namespace

PreviewManager* PreviewManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<PreviewManager>(true);
    }
    return instance.get();
}

void PreviewManager::Awake() {
    Init();
}

void PreviewManager::OnDestroy() {
    // The shop's callbacks skip a destroyed room by themselves.
    if (instance.get() == this) {
        // Cleared only by its current owner: if a newer room has already stored itself in Init,
        // the late destruction of the old one must not wipe that pointer.
        instance = nullptr;
    }
}

void PreviewManager::Init() {
    instance = this;
    rotator = GetComponent<PreviewRotator>();
    dummyShopController = GetComponent<DummyShopController>();
    if (PreviewDummy) {
        // Done before the room is hidden and before any item can be shown, because ShowItem needs
        // previewHelper to dress the dummy.
        DummyParts();
    }
    ResetPreviewLoadout();
    // A room made before the shop stays hidden and unsubscribed.
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->ShopOpeningEvent.Add(this, &PreviewManager::OnShopOpening);
        shop->ShopCloseningEvent.Add(this, &PreviewManager::OnShopClosed);
        background = shop->Links.Background;
    }
    SetActive(ShopObject, false);
}

// The part of Init that depends on the dummy. It leaves the loadout and the shop subscriptions
// alone, so swapping dummies does not register the callbacks again.
void PreviewManager::DummyInit() {
    rotator = GetComponent<PreviewRotator>();
    dummyShopController = GetComponent<DummyShopController>();
    DummyParts();
}

// Both component pointers are reassigned even when there is no dummy, so nothing keeps pointing at
// the parts of a previous one. The copying needs the preview helper and the player's default
// helper; if either is missing, the dummy keeps its own clothes and spots.
void PreviewManager::DummyParts() {
    engine::GameObject* dummy = PreviewDummy.get();
    animController = dummy != nullptr ? dummy->GetComponent<PrevewAnimationController>() : nullptr;
    previewHelper = dummy != nullptr ? dummy->GetComponent<PreviewStuffHelper>() : nullptr;
    PreviewStuffHelper* preview = previewHelper.get();
    PlayerManager* players = PlayerManager::Instance();
    const StuffHelper* player = players != nullptr ? players->DefaultStuffHelper.get() : nullptr;
    if (preview == nullptr || player == nullptr) {
        return;
    }
    preview->DefaultClotheses = player->DefaultClotheses;
    CopyPlaceholder(player->LeftBraceletPlaceholder, preview->LeftBraceletPlaceholder);
    CopyPlaceholder(player->RightBraceletPlaceholder, preview->RightBraceletPlaceholder);
    CopyPlaceholder(player->LeftHucklePlaceholder, preview->LeftHucklePlaceholder);
    CopyPlaceholder(player->RightHucklePlaceholder, preview->RightHucklePlaceholder);
    CopyPlaceholder(player->GlassPlaceholder, preview->GlassPlaceholder);
    CopyPlaceholder(player->HatPlaceholder, preview->HatPlaceholder);
    CopyPlaceholder(player->MaskPlaceholder, preview->MaskPlaceholder);
}

void PreviewManager::RefreshDummyInShop() {
    if (DummyShopController* dummies = dummyShopController.get()) {
        dummies->ActivDummy();
    }
}

void PreviewManager::ResetRotators() {
    if (PreviewRotator* spin = rotator.get()) {
        spin->ResetRotators();
    }
}

// The first call creates the loadout with its slots at 0; later calls just lay the player's skins
// over it again. That is what undoes the previous preview, for the keys the player's loadout
// contains. Weapons stay at 0, since a previewed gun is a model in the hand and not a loadout
// entry.
void PreviewManager::ResetPreviewLoadout() {
    if (!PreviewLoadout) {
        PreviewLoadout.emplace();
        for (const char* key : PreviewWeaponKeys) {
            PreviewLoadout->Weapons[key] = 0;
        }
        for (auto& [key, id] : PreviewLoadout->Skin) {
            id = 0;
        }
    }
    for (const auto& [key, id] : PlayerStoreProfile::CurrentLoadout().Skin) {
        PreviewLoadout->Skin[key] = id;
    }
}

// A null item leaves the room exactly as it was. Otherwise the order matters: the loadout is reset
// before SetNewItem changes it, and the redraw comes after both so that it sees the finished set.
// With showOrigin the reset loadout is drawn as it is, and no model is created.
void PreviewManager::ShowItem(GameItem* item, bool showOrigin) {
    if (item == nullptr) {
        return;
    }
    const ::PreviewVariables& preview = item->PreviewVariables;
    MoveDummyTo(preview.DummyPosition, preview.PositionOffset);
    MoveCameraTo(preview.CameraPosition, preview.AdditionalCameraDistance, false);
    if (engine::GameObject* shown = currentPreviewObject.get()) {
        // Off at once: the gun's hand point lets go of the dummy's hand now.
        shown->SetActive(false);
        engine::Object::Destroy(shown);
        currentPreviewObject = nullptr;
    }
    ResetPreviewLoadout();
    if (!showOrigin) {
        SetNewItem(*item);
    }
    // Without its own helper the redraw would dress the player's body.
    StuffManager* stuff = StuffManager::Instance();
    if (stuff != nullptr && previewHelper) {
        stuff->UpdateAllAccesories(previewHelper.get(), &*PreviewLoadout);
        stuff->UpdateClothes(previewHelper.get(), &*PreviewLoadout);
    }
    AnimateDummy(*item);
}

// Weapons and default items end up as a model stored in currentPreviewObject, clothes and
// accessories as loadout entries, and abilities can be both. On a type mismatch or a missing model
// it logs and returns, and ShowItem still redraws the dummy in the player's outfit.
void PreviewManager::SetNewItem(GameItem& item) {
    switch (item.Type) {
    case ItemsTypes::Weapon: {
        if (dynamic_cast<GameItemWeapon*>(&item) == nullptr) {
            engine::Log::Error("Trying to preview unknown item as weapon.");
            return;
        }
        engine::GameObject* model = item.PreviewVariables.PreviewModel.get();
        if (model == nullptr) {
            engine::Log::Warning(NoPreviewModelMessage);
            return;
        }
        // Without a dummy helper or a hand spot there is nowhere to attach the gun, so nothing is
        // instantiated.
        engine::Transform* hand =
            previewHelper ? previewHelper->PreviewWeaponPlaceholder.get() : nullptr;
        if (hand == nullptr) {
            return;
        }
        engine::GameObject* shown = engine::World::Current().Instantiate(*model, hand);
        shown->transform()->SetLocalPosition(engine::Vector3::zero);
        shown->transform()->SetLocalRotation(engine::Quaternion::identity);
        currentPreviewObject = shown;
        return;
    }
    case ItemsTypes::Clothes:
    case ItemsTypes::Accessory: {
        const bool clothes = item.Type == ItemsTypes::Clothes;
        // The two casts lead to different classes, so the clothes branch is converted to the
        // common base to give the conditional one type. A failed cast stays null through that
        // conversion and is caught below.
        const GameItemSkin* skin =
            clothes ? static_cast<const GameItemSkin*>(dynamic_cast<const GameItemClothes*>(&item))
                    : dynamic_cast<const GameItemAccessory*>(&item);
        if (skin == nullptr) {
            engine::Log::Error(clothes ? "Trying to preview unknown item as skin."
                                       : "Trying to preview unknown item as accessory.");
            return;
        }
        PutOn(*skin);
        return;
    }
    case ItemsTypes::Ability: {
        const auto* ability = dynamic_cast<const GameItemAbility*>(&item);
        if (ability == nullptr) {
            engine::Log::Error("Trying to preview unknown item as ability.");
            return;
        }
        // An ability may bring several skins, and unset entries are skipped. Its model is
        // optional, so unlike the default case a missing one is not reported.
        for (const engine::Ptr<GameItemSkin>& related : ability->RelatedSkins) {
            if (const GameItemSkin* skin = related.get()) {
                PutOn(*skin);
            }
        }
        if (item.PreviewVariables.PreviewModel) {
            DefaultPreview(item);
        }
        return;
    }
    default:
        if (!item.PreviewVariables.PreviewModel) {
            engine::Log::Warning(NoPreviewModelMessage);
            return;
        }
        DefaultPreview(item);
        return;
    }
}

// Expects PreviewLoadout to exist, which ShowItem ensures by calling ResetPreviewLoadout first.
// What counts as worn comes from StuffManager, meaning the player's equipment and not the preview
// loadout.
void PreviewManager::PutOn(const GameItemSkin& skin) {
    const StuffManager* stuff = StuffManager::Instance();
    const auto& keys = Loadout::KeyFromSkinSlot();
    for (const SkinSlot slot : skin.OccupiedSlots) {
        const auto* worn = stuff != nullptr
                               ? dynamic_cast<const GameItemSkin*>(stuff->ItemInSkinSlot(slot))
                               : nullptr;
        if (worn == nullptr) {
            continue;
        }
        // The worn item is removed from all of its slots, not just the shared one. If it covers
        // slots A and B and the new skin takes only B, A becomes 0 and B gets the new ID, so no
        // half of the old item is left.
        for (const SkinSlot wornSlot : worn->OccupiedSlots) {
            PreviewLoadout->Skin[keys.at(wornSlot)] = 0;
        }
    }
    // A second pass, because clearing inside the same loop could erase fresh entries: with old and
    // new both covering A and B, handling B would zero the ID just written to A.
    for (const SkinSlot slot : skin.OccupiedSlots) {
        PreviewLoadout->Skin[keys.at(slot)] = skin.ID;
    }
}

// PreviewModel is dereferenced here without a test, so callers must check it first, as both cases
// in SetNewItem do.
void PreviewManager::DefaultPreview(const GameItem& item) {
    const ::PreviewVariables& preview = item.PreviewVariables;
    engine::Transform* spot = GetTransform(preview.ItemPosition);
    if (spot == nullptr) {
        return;
    }
    engine::GameObject* shown = engine::World::Current().Instantiate(*preview.PreviewModel, spot);
    shown->transform()->SetLocalPosition(preview.PositionOffset);
    shown->transform()->SetLocalRotation(engine::Quaternion::identity);
    currentPreviewObject = shown;
}

void PreviewManager::AnimateDummy(const GameItem& item) {
    const PreviewAnimType pose = item.PreviewVariables.PreviewAnimation;
    if (PrevewAnimationController* animation = animController.get()) {
        animation->SetPreviewAnimation(pose);
    }
    // Recorded even when the dummy has no animation controller, so the field tells which pose was
    // requested, not that it is playing.
    currentPreviewAnim = pose;
}

void PreviewManager::MoveDummyTo(PreviewDummyPositions position, const engine::Vector3& offset) {
    engine::Transform* spot = GetTransform(position);
    if (spot == nullptr || !PreviewDummy) {
        return;
    }
    engine::Transform* dummy = PreviewDummy->transform();
    // The dummy becomes a child of the spot, so the offset is measured along the spot's axes and
    // the identity rotation makes it face as the spot does.
    dummy->SetParent(spot, false);
    dummy->SetLocalPosition(offset);
    dummy->SetLocalRotation(engine::Quaternion::identity);
}

void PreviewManager::MoveCameraTo(PreviewCameraPositions position, float addDistance,
                                  bool immediately) {
    engine::Transform* target = GetTransform(position);
    if (target == nullptr) {
        return;
    }
    // Selecting another item with the same framing returns here, so a glide under way continues
    // and the background does not fade in again.
    if (target == cameraTargetTransform.get() && addDistance == currentAddCameraDistance) {
        return;
    }
    if (immediately) {
        if (PreviewCamera) {
            engine::Transform* camera = PreviewCamera->transform();
            camera->SetLocalPosition(target->localPosition());
            camera->SetLocalRotation(target->localRotation());
            camera->SetLocalScale(target->localScale());
        }
        if (engine::ui::Image* image = background.get()) {
            engine::Color colour = image->color();
            colour.a = 0.0f;
            image->SetColor(colour);
        }
    }
    cameraTargetTransform = target;
    currentAddCameraDistance = addDistance;
    // An immediate move leaves nothing for CameraStep to do. Clearing faded lets a gliding move
    // start its own fade-in, even if the previous one was cut short.
    needToMove = !immediately;
    faded = false;
}

engine::Transform* PreviewManager::GetTransform(PreviewCameraPositions position) const {
    return FindSpot(CamPositionsToTransforms, &CamPositionToTransform::CamPosition,
                    &CamPositionToTransform::CamTransform, position);
}

engine::Transform* PreviewManager::GetTransform(PreviewDummyPositions position) const {
    return FindSpot(DummyPositionsToTransforms, &DummyPositionToTransform::DummyPosition,
                    &DummyPositionToTransform::DummyTransform, position);
}

engine::Transform* PreviewManager::GetTransform(PreviewItemPositions position) const {
    return FindSpot(ItemPositionsToTransforms, &ItemPositionToTransform::ItemPosition,
                    &ItemPositionToTransform::ItemTransform, position);
}

void PreviewManager::OnShopOpening() {
    SetActive(ShopObject, true);
    RefreshDummyInShop();
    if (PreviewCamera) {
        PreviewCamera->SetDepth(OpenCameraDepth);
    }
    if (auto* cameras = Game::Character::CameraManager::Instance()) {
        cameras->SetCameraStatus(false);
    }
    ResetRotators();
}

// Undoes the depth and camera status set on opening. The shown model, the loadout and the camera
// target are kept until the next ShowItem replaces them.
void PreviewManager::OnShopClosed() {
    SetActive(ShopObject, false);
    if (PreviewCamera) {
        PreviewCamera->SetDepth(ClosedCameraDepth);
    }
    if (auto* cameras = Game::Character::CameraManager::Instance()) {
        cameras->SetCameraStatus(true);
    }
}

void PreviewManager::Update() {
    // The camera goes first because FadeStep reads the needToMove that CameraStep has just
    // updated; swapped, the fade would react one frame late.
    CameraStep();
    FadeStep();
}

void PreviewManager::CameraStep() {
    engine::Transform* target = cameraTargetTransform.get();
    if (!needToMove || target == nullptr || !PreviewCamera) {
        return;
    }
    engine::Transform* camera = PreviewCamera->transform();
    // The extra distance is taken along the camera's own current forward, so the goal shifts while
    // the camera is still turning and settles once the rotation does.
    const engine::Vector3 goal = target->position() - camera->forward() * currentAddCameraDistance;
    const float distance = engine::Vector3::Distance(camera->position(), goal);
    const float angle = engine::Quaternion::Angle(camera->rotation(), target->rotation());
    // A share of the remaining way, not a speed. With fixedDeltaTime at 0.02 and a multiplier of 5
    // the step is 0.1, so a gap of 1 to a still goal shrinks to 0.9, then 0.81, and the motion
    // slows as it arrives.
    const float step = engine::Time::fixedDeltaTime() * CameraLerpMult;
    if (distance > ArriveDistance) {
        camera->SetPosition(engine::Vector3::Lerp(camera->position(), goal, step));
    }
    if (angle > ArriveAngle) {
        camera->SetRotation(
            engine::Quaternion::Slerp(camera->rotation(), target->rotation(), step));
    }
    // Uses the gaps measured before this step, so the glide ends on the first frame that starts
    // within both limits.
    needToMove = distance > ArriveDistance || angle > ArriveAngle;
}

// Each move fades the background in once and out again.
void PreviewManager::FadeStep() {
    engine::ui::Image* image = background.get();
    if (!UseFadeOut || image == nullptr) {
        return;
    }
    engine::Color colour = image->color();
    const float step = engine::Time::fixedDeltaTime() * static_cast<float>(FadeOutSpeedMultipler);
    // Alpha nears 1 without reaching it, hence the 0.95 threshold. At a step of 0.1 it goes from 0
    // to 0.1, 0.19 and so on, and passes 0.95 after 29 frames.
    if (needToMove && !faded) {
        colour.a += (1.0f - colour.a) * step;
        faded = colour.a >= 0.95f;
    } else {
        colour.a += (0.0f - colour.a) * step;
        if (colour.a < 0.05f) {
            // If the camera is still moving once the background is gone, faded stays true and
            // blocks a second fade-in during the same move; if it has stopped, the flag is reset.
            faded = needToMove;
        }
    }
    image->SetColor(colour);
}
