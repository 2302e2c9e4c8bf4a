/*
 * Stores the player's outfit and abilities as item IDs, with 0 for an empty place, and converts
 * slots to and from text keys. The constructor lays out the skin keys and the Superpowers lists,
 * RestoreShape brings a loadout of another shape back to the expected one, and WriteAbilities
 * copies equipped abilities into the three containers. AllConteiners holds pointers into the
 * object itself, so constructors, assignment and the methods that walk it rebuild it through
 * GetNumberOfElements.
 */
#include "game/shop/Loadout.h"

#include "engine/core/Log.h"

#include <charconv>
#include <string>

namespace Game::Shop {

namespace {

void Resize(std::vector<int>& values, std::size_t length) {
    // Leading values survive: {5, 7, 9} cut to 2 gives {5, 7}, and {5} grown to 3 gives {5, 0, 0}.
    values.resize(length, 0);
}

} // namespace

Loadout::Loadout() {
    // Every known key exists from the start, so an empty slot reads as 0 instead of being absent.
    for (const auto& [slot, key] : KeyFromSkinSlot()) {
        Skin[key] = 0;
    }
    Superpowers[AbilityType::Active] = std::vector<int>(ActiveCount, 0);
    Superpowers[AbilityType::Passive] = std::vector<int>(PassiveCount, 0);
    Superpowers[AbilityType::Unique] = std::vector<int>(UniqueCount, 0);
    // Called to fill AllConteiners; the count it returns is not needed here.
    GetNumberOfElements();
}

// A copy's container list points at its own containers.
Loadout::Loadout(const Loadout& other)
    : CurentTransformerID(other.CurentTransformerID), Weapons(other.Weapons), Skin(other.Skin),
      ActiveSuperpowers(other.ActiveSuperpowers), PasiveSuperpowers(other.PasiveSuperpowers),
      UniqueSuperpowers(other.UniqueSuperpowers), _ActiveSuperpowers(other._ActiveSuperpowers),
      _PassiveSuperpowers(other._PassiveSuperpowers), _UniqueSuperpowers(other._UniqueSuperpowers),
      Superpowers(other.Superpowers), TextureParameterses(other.TextureParameterses) {
    GetNumberOfElements();
}

// Fields are copied by name, as in the copy constructor, so a new one must be added to both and to
// Reflect. AllConteiners is not copied, because its pointers would lead into the other object and
// dangle once that is gone.
Loadout& Loadout::operator=(const Loadout& other) {
    if (this != &other) {
        CurentTransformerID = other.CurentTransformerID;
        Weapons = other.Weapons;
        Skin = other.Skin;
        ActiveSuperpowers = other.ActiveSuperpowers;
        PasiveSuperpowers = other.PasiveSuperpowers;
        UniqueSuperpowers = other.UniqueSuperpowers;
        _ActiveSuperpowers = other._ActiveSuperpowers;
        _PassiveSuperpowers = other._PassiveSuperpowers;
        _UniqueSuperpowers = other._UniqueSuperpowers;
        Superpowers = other.Superpowers;
        TextureParameterses = other.TextureParameterses;
        GetNumberOfElements();
    }
    return *this;
}

std::string Loadout::KeyFromWeaponSlot(int slotIndex) {
    return std::string(WeaponSlotPrefix) + std::to_string(slotIndex);
}

int Loadout::WeaponSlotFromKey(std::string_view key) {
    const std::string_view prefix = WeaponSlotPrefix;
    int index = -1;
    // The bare prefix with nothing after it is refused as well.
    if (key.substr(0, prefix.size()) == prefix && key.size() > prefix.size()) {
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size();
        const auto [end, error] = std::from_chars(first, last, index, fromBase);
        // The whole rest must be read as a number: after the prefix, "1" gives 1, while "1 " fails
        // on the unread space and "-1" on its sign. A number too large for int comes back as an
        // error.
        if (error == std::errc() && end == last && index >= 0) {
            return index;
        }
    }
    engine::Log::Error("Loadout: \"" + std::string(key) + "\" is not a weapon slot key");
    // No valid slot is negative, so callers can tell failure by -1 and must test for it before
    // using the index.
    return -1;
}

const std::map<SkinSlot, std::string>& Loadout::KeyFromSkinSlot() {
    // These strings are the keys of Skin, and some differ from the enumerator, such as
    // "LowerLegsID" for Shins. If one were changed, stored IDs would stay under the old key while
    // RestoreShape added the new key with 0.
    static const std::map<SkinSlot, std::string> keys = {
        {SkinSlot::Head, "HeadID"},
        {SkinSlot::Face, "FaceID"},
        {SkinSlot::Body, "BodyID"},
        {SkinSlot::Arms, "ArmsID"},
        {SkinSlot::Forearms, "ForearmsID"},
        {SkinSlot::Hands, "HandsID"},
        {SkinSlot::Thighs, "UpperLegsID"},
        {SkinSlot::Shins, "LowerLegsID"},
        {SkinSlot::Foots, "FootsID"},
        {SkinSlot::ExternalBody, "ExternalBodyID"},
        {SkinSlot::ExternalFoots, "ExternalFootsID"},
        {SkinSlot::ExternalForearms, "ExternalForearmsID"},
        {SkinSlot::Hat, "HatID"},
        {SkinSlot::Glass, "GlassID"},
        {SkinSlot::Mask, "MaskID"},
        {SkinSlot::LeftBracelet, "LeftBraceletID"},
        {SkinSlot::RightBracelet, "RightBraceletID"},
        {SkinSlot::LeftHuckle, "LeftHuckleID"},
        {SkinSlot::RightHuckle, "RightHuckleID"},
        {SkinSlot::LeftPalm, "LeftPalmID"},
        {SkinSlot::RightPalm, "RightPalmID"},
        {SkinSlot::LeftToe, "LeftToeID"},
        {SkinSlot::RightToe, "RightToeID"},
    };
    return keys;
}

const std::map<std::string, SkinSlot>& Loadout::SkinSlotFromKey() {
    // Derived from KeyFromSkinSlot so both directions agree. The keys must stay unique, since
    // emplace drops a repeated one and its slot could no longer be found.
    static const std::map<std::string, SkinSlot> slots = [] {
        std::map<std::string, SkinSlot> made;
        for (const auto& [slot, key] : KeyFromSkinSlot()) {
            made.emplace(key, slot);
        }
        return made;
    }();
    return slots;
}

int Loadout::GetNumberOfElements() {
    // This order sets the running slot numbers in WriteAbilities: active first, then passive, then
    // unique.
    AllConteiners = {&ActiveSuperpowers, &PasiveSuperpowers, &UniqueSuperpowers};
    int total = 0;
    for (const AbilityConteiner* container : AllConteiners) {
        total += static_cast<int>(container->Conteiner.size());
    }
    return total;
}

void Loadout::WriteAbilities(const std::map<int, engine::Ptr<GameItemAbility>>& abilities) {
    // Refreshes the pointers before the loop writes through them.
    GetNumberOfElements();
    int slot = 0;
    for (AbilityConteiner* container : AllConteiners) {
        for (int& id : container->Conteiner) {
            // The number runs on across containers and also advances for slots not in the map.
            // With sizes 2, 3 and 1, slots 0-1 are active, 2-4 passive and 5 unique.
            const auto found = abilities.find(slot++);
            const GameItemAbility* ability =
                found != abilities.end() ? found->second.get() : nullptr;
            // An absent or null ability writes 0, so slots the map does not name are emptied
            // rather than left as they were.
            id = ability != nullptr ? ability->ID : 0;
        }
    }
}

void Loadout::RestoreShape() {
    for (const auto& [slot, key] : KeyFromSkinSlot()) {
        // Adds only absent keys; IDs already stored stay, and so do keys that match no slot.
        Skin.try_emplace(key, 0);
    }
    const auto restore = [](AbilityConteiner& container, std::size_t length, const char* name) {
        if (container.Conteiner.size() != length) {
            // Logged before resizing, so the message gives the old count. Shrinking from 5 to 3
            // drops the last two IDs.
            engine::Log::Warning(std::string("Loadout: ") + name + " held " +
                                 std::to_string(container.Conteiner.size()) +
                                 " abilities; kept as " + std::to_string(length));
            Resize(container.Conteiner, length);
        }
    };
    restore(ActiveSuperpowers, ActiveCount, "ActiveSuperpowers");
    restore(PasiveSuperpowers, PassiveCount, "PasiveSuperpowers");
    restore(UniqueSuperpowers, UniqueCount, "UniqueSuperpowers");
    // Unlike the containers above, these lists are resized without a warning.
    Resize(_ActiveSuperpowers, ActiveCount);
    Resize(_PassiveSuperpowers, PassiveCount);
    Resize(_UniqueSuperpowers, UniqueCount);
    // Indexing creates a missing list, which is then filled with zeros to its full length.
    Resize(Superpowers[AbilityType::Active], ActiveCount);
    Resize(Superpowers[AbilityType::Passive], PassiveCount);
    Resize(Superpowers[AbilityType::Unique], UniqueCount);
    GetNumberOfElements();
}

void Loadout::Reflect(engine::TypeBuilder<Loadout>& type) {
    // Describes the same fields the copy constructor copies. AllConteiners is left out because it
    // holds only addresses, which GetNumberOfElements sets up again.
    type.Name("Game.Shop.Loadout")
        .Field("CurentTransformerID", &Loadout::CurentTransformerID)
        .Field("Weapons", &Loadout::Weapons)
        .Field("Skin", &Loadout::Skin)
        .Field("ActiveSuperpowers", &Loadout::ActiveSuperpowers)
        .Field("PasiveSuperpowers", &Loadout::PasiveSuperpowers)
        .Field("UniqueSuperpowers", &Loadout::UniqueSuperpowers)
        .Field("_ActiveSuperpowers", &Loadout::_ActiveSuperpowers)
        .Field("_PassiveSuperpowers", &Loadout::_PassiveSuperpowers)
        .Field("_UniqueSuperpowers", &Loadout::_UniqueSuperpowers)
        .Field("Superpowers", &Loadout::Superpowers)
        .Field("TextureParameterses", &Loadout::TextureParameterses);
}

} // namespace Game::Shop
