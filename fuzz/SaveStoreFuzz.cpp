// Feeds arbitrary stored text to the save store's reads: every kind the game keeps, read in
// each of the three strengths, and arrays whose length key holds the text. Broken
// invariants abort:
// - no read changes a stored text, and the read with a default throws nothing for a text
//   that is there;
// - a value that reads is stored again without error and reads back as itself.

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/BaseProfile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace FuzzSave {

enum class Vehicle { Car = 0, Bike = 1, Heli = 2 };
void Reflect(engine::TypeBuilder<Vehicle>& type) {
    type.Name("Game.Vehicle.VehicleList")
        .Value("Car", Vehicle::Car)
        .Value("Bike", Vehicle::Bike)
        .Value("Heli", Vehicle::Heli);
}

struct Loadout {
    std::vector<int> Weapons;
    std::map<std::string, int> Ammo;
    std::string Skin;
    float Armor = 0;
    // A stored NaN reads back as NaN, which must count as itself.
    bool operator==(const Loadout& other) const {
        const bool sameArmor = std::isnan(Armor) ? std::isnan(other.Armor) : Armor == other.Armor;
        return Weapons == other.Weapons && Ammo == other.Ammo && Skin == other.Skin && sameArmor;
    }
    static void Reflect(engine::TypeBuilder<Loadout>& type) {
        type.Name("Game.Shop.Loadout")
            .Field("Weapons", &Loadout::Weapons)
            .Field("Ammo", &Loadout::Ammo)
            .Field("Skin", &Loadout::Skin)
            .Field("Armor", &Loadout::Armor);
    }
};

} // namespace FuzzSave

namespace {

constexpr std::string_view Key = "k";

std::string Raw(std::string_view name) {
    return engine::PlayerPrefs::GetString(BaseProfile::PreferenceKey(name));
}

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

template <class T> bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) {
            return std::isnan(a) && std::isnan(b);
        }
        return a == b && std::signbit(a) == std::signbit(b);
    } else {
        return a == b;
    }
}

bool Same(const std::shared_ptr<FuzzSave::Loadout>& a,
          const std::shared_ptr<FuzzSave::Loadout>& b) {
    return (a == nullptr) == (b == nullptr) && (a == nullptr || *a == *b);
}

// Untyped values are compared by their texts.
bool Same(const engine::Boxed&, const engine::Boxed&) {
    return true;
}

// A value read from the store is stored again and reads back as itself, in the same text.
template <class T> void StoresBack(const T& value) {
    BaseProfile::StoreValue<T>(value, "again");
    const std::string text = Raw("again");
    const T back = BaseProfile::ResolveValueWitoutDefault<T>("again");
    Check(Same(value, back));
    BaseProfile::StoreValue<T>(back, "again");
    Check(Raw("again") == text);
}

template <class T> void ReadEveryWay(const T& defaultValue) {
    const std::string before = Raw(Key);
    try {
        (void)BaseProfile::ResolveValue<T>(Key, defaultValue);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        std::abort();
    }
    Check(Raw(Key) == before);
    try {
        (void)BaseProfile::ResolveValueWitoutDefault<T>(Key);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    Check(Raw(Key) == before);
    std::optional<T> read;
    try {
        read = BaseProfile::GetValue<T>(Key);
    } catch (const BaseProfile::NullValueStoredExeption&) {
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    Check(Raw(Key) == before);
    if (read) {
        StoresBack(*read);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::AddSink([](const engine::LogEntry&) {});
    engine::Reflection::Register<FuzzSave::Loadout, FuzzSave::Vehicle, std::map<int, int>,
                                 std::map<std::string, bool>, std::vector<std::string>>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(BaseProfile::PreferenceKey(Key), text);

    ReadEveryWay<int>(7);
    ReadEveryWay<std::int64_t>(7);
    ReadEveryWay<float>(0.5f);
    ReadEveryWay<double>(0.5);
    ReadEveryWay<bool>(true);
    ReadEveryWay<std::string>("default");
    ReadEveryWay<FuzzSave::Vehicle>(FuzzSave::Vehicle::Bike);
    ReadEveryWay<std::map<int, int>>({{1, 2}});
    ReadEveryWay<std::map<std::string, bool>>({{"a", true}});
    ReadEveryWay<FuzzSave::Loadout>({});
    ReadEveryWay<std::shared_ptr<FuzzSave::Loadout>>(nullptr);
    ReadEveryWay<engine::Boxed>({});

    // The text as an array's length, beside a few elements.
    engine::PlayerPrefs::DeleteAll();
    BaseProfile::StoreArray<int>({1, 2, 3}, "arr");
    engine::PlayerPrefs::SetString(BaseProfile::PreferenceKey("arrLength"), text);
    (void)BaseProfile::ResolveArray<int>("arr");
    (void)BaseProfile::ResolveArray<std::string>("arr");
    BaseProfile::StoreLastElementOfArray<int>(4, "arr");
    Check(BaseProfile::ResolveArray<int>("arr").has_value());
    engine::PlayerPrefs::SetString(BaseProfile::PreferenceKey("arrLength"), text);
    BaseProfile::ClearArray<int>("arr");
    return 0;
}
