#pragma once

#include "engine/core/Delegate.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serial/JsonValue.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
struct TextAsset;
}

namespace Game::Character::Config {

// A fresh number for a map whose keys changed (see OrderedMap::Layout).
inline std::uint64_t NextLayout() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// A key name that remembers where it was last found: a look-up through it walks the map's
// index only when it reads another map or that map's keys were added or removed since, so a
// per-frame read is a compare and an array access. Hold one per name (they are cheap).
class Key {
public:
    constexpr explicit Key(std::string_view name) : name_(name) {}
    [[nodiscard]] constexpr std::string_view name() const { return name_; }

private:
    template <class V> friend class OrderedMap;
    std::string_view name_;
    mutable std::uint64_t layout_ = 0; // the layout the index was read from; 0 never is one
    mutable std::size_t index_ = 0;
};

// A map from text keys that keeps insertion order; look-ups go through an index.
template <class V> class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    OrderedMap() = default;
    // A copy has the same keys in the same places, so it shares the layout until either
    // changes; a map moved from is left empty, under a new layout.
    OrderedMap(const OrderedMap&) = default;
    OrderedMap& operator=(const OrderedMap&) = default;
    OrderedMap(OrderedMap&& other) noexcept
        : entries_(std::move(other.entries_)), index_(std::move(other.index_)),
          layout_(other.layout_) {
        other.Clear();
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            entries_ = std::move(other.entries_);
            index_ = std::move(other.index_);
            layout_ = other.layout_;
            other.Clear();
        }
        return *this;
    }
    ~OrderedMap() = default;

    [[nodiscard]] V* Find(std::string_view key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    [[nodiscard]] const V* Find(std::string_view key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    [[nodiscard]] V* Find(const Key& key) {
        return const_cast<V*>(static_cast<const OrderedMap&>(*this).Find(key));
    }
    [[nodiscard]] const V* Find(const Key& key) const {
        if (key.layout_ != layout_) {
            const auto it = index_.find(key.name_);
            key.index_ = it == index_.end() ? Missing : it->second;
            key.layout_ = layout_;
        }
        return key.index_ == Missing ? nullptr : &entries_[key.index_].second;
    }
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    [[nodiscard]] bool Contains(const Key& key) const { return Find(key) != nullptr; }
    // False, and nothing changed, when the key is there already.
    bool Add(std::string key, V value) {
        if (Contains(key)) {
            return false;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        layout_ = NextLayout();
        return true;
    }
    // Replaces the value of an existing key, else appends.
    V& Set(std::string key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        Add(key, std::move(value));
        return entries_.back().second;
    }
    bool Remove(std::string_view key) {
        const auto it = index_.find(key);
        if (it == index_.end()) {
            return false;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            index_.emplace(entries_[i].first, i);
        }
        layout_ = NextLayout();
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
        layout_ = NextLayout();
    }
    [[nodiscard]] std::size_t Size() const { return entries_.size(); }
    [[nodiscard]] bool Empty() const { return entries_.empty(); }
    [[nodiscard]] const Entry& At(std::size_t i) const { return entries_[i]; }
    [[nodiscard]] Entry& At(std::size_t i) { return entries_[i]; }
    // Changes whenever a key is added or removed (never when a value is replaced), and no two
    // maps with different keys share one.
    [[nodiscard]] std::uint64_t Layout() const { return layout_; }
    [[nodiscard]] auto begin() { return entries_.begin(); }
    [[nodiscard]] auto end() { return entries_.end(); }
    [[nodiscard]] auto begin() const { return entries_.begin(); }
    [[nodiscard]] auto end() const { return entries_.end(); }

private:
    static constexpr std::size_t Missing = static_cast<std::size_t>(-1);

    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::uint64_t layout_ = NextLayout();
};

// Typed named parameters of a camera mode or of the camera collision, grouped in
// configuration modes ("Default", "Aim", ...). Switching the mode blends every number from
// the values shown at the switch to the new mode's along t + t² − t³; switches, texts and
// selections change at once. The tables are built in code (LoadDefault), then a JSON document
// overrides them: the file named after the class in the development data folder, else the
// text asset "Config/" + the class name.
class Config : public engine::GuiBehaviour {
public:
    enum class ConfigValue {
        Bool = 0,
        Range = 1,
        Vector3 = 2,
        Vector2 = 3,
        String = 4,
        Selection = 5
    };

    class Param {
    public:
        virtual ~Param() = default;
        [[nodiscard]] virtual ConfigValue Type() const = 0;
        // The kind name, then the values.
        [[nodiscard]] virtual engine::JsonArray Serialize() const = 0;
        // Element 0, the kind name, is not read. Empty when every value read as this kind;
        // otherwise what did not, and the parameter is left as it was.
        [[nodiscard]] virtual std::string Deserialize(const engine::JsonArray& data) = 0;
        // This parameter becomes the blend of p0 and p1 at t (both of this kind).
        virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
        virtual void Set(const Param& p) = 0;
        [[nodiscard]] virtual std::shared_ptr<Param> Clone() const = 0;
    };

    class BoolParam : public Param {
    public:
        bool value = false;
        [[nodiscard]] ConfigValue Type() const override { return ConfigValue::Bool; }
        [[nodiscard]] engine::JsonArray Serialize() const override;
        [[nodiscard]] std::string Deserialize(const engine::JsonArray& data) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        [[nodiscard]] std::shared_ptr<Param> Clone() const override;
    };

    class RangeParam : public Param {
    public:
        float value = 0.0f;
        float min = 0.0f;
        float max = 0.0f;
        [[nodiscard]] ConfigValue Type() const override { return ConfigValue::Range; }
        [[nodiscard]] engine::JsonArray Serialize() const override;
        [[nodiscard]] std::string Deserialize(const engine::JsonArray& data) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        [[nodiscard]] std::shared_ptr<Param> Clone() const override;
    };

    class Vector3Param : public Param {
    public:
        engine::Vector3 value;
        [[nodiscard]] ConfigValue Type() const override { return ConfigValue::Vector3; }
        [[nodiscard]] engine::JsonArray Serialize() const override;
        [[nodiscard]] std::string Deserialize(const engine::JsonArray& data) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        [[nodiscard]] std::shared_ptr<Param> Clone() const override;
    };

    class Vector2Param : public Param {
    public:
        engine::Vector2 value;
        [[nodiscard]] ConfigValue Type() const override { return ConfigValue::Vector2; }
        [[nodiscard]] engine::JsonArray Serialize() const override;
        [[nodiscard]] std::string Deserialize(const engine::JsonArray& data) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        [[nodiscard]] std::shared_ptr<Param> Clone() const override;
    };

    class StringParam : public Param {
    public:
        std::string value;
        [[nodiscard]] ConfigValue Type() const override { return ConfigValue::String; }
        [[nodiscard]] engine::JsonArray Serialize() const override;
        [[nodiscard]] std::string Deserialize(const engine::JsonArray& data) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        [[nodiscard]] std::shared_ptr<Param> Clone() const override;
    };

    class SelectionParam : public Param {
    public:
        int index = 0;
        std::vector<std::string> value;
        [[nodiscard]] ConfigValue Type() const override { return ConfigValue::Selection; }
        [[nodiscard]] engine::JsonArray Serialize() const override;
        [[nodiscard]] std::string Deserialize(const engine::JsonArray& data) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        // Copies the index and the options, so a copied mode keeps its choices.
        void Set(const Param& p) override;
        [[nodiscard]] std::shared_ptr<Param> Clone() const override;
        // The index of the first option equal to val, or −1.
        [[nodiscard]] int Find(std::string_view val) const;
    };

    using ParamMap = OrderedMap<std::shared_ptr<Param>>;
    using OnTransitMode = std::function<void(const std::string& newMode, float t)>;
    using OnTransitionStart =
        std::function<void(const std::string& oldMode, const std::string& newMode)>;

    Config();
    // Clones every parameter: a copy never shares its original's tables.
    Config(const Config& other);

    // Builds the tables in the concrete class's LoadDefault.
    void Awake() override;
    // The blend step; the active camera mode calls it once more each frame.
    void Update() override;
    void OnGUI() override;

    // The concrete class builds its tables, reads the override and then calls this.
    virtual void LoadDefault();

    // Blended values of the current mode; a missing key throws.
    [[nodiscard]] float GetFloat(std::string_view key) const;
    [[nodiscard]] engine::Vector3 GetVector3(std::string_view key) const;
    [[nodiscard]] engine::Vector2 GetVector2(std::string_view key) const;
    // Stored values of the current mode (not blended).
    [[nodiscard]] float GetFloatMin(std::string_view key) const;
    [[nodiscard]] float GetFloatMax(std::string_view key) const;
    [[nodiscard]] engine::Vector3 GetVector3Direct(std::string_view key) const;
    [[nodiscard]] bool GetBool(std::string_view key) const;
    [[nodiscard]] const std::string* GetString(std::string_view key) const;
    [[nodiscard]] const std::string* GetSelection(std::string_view key) const;
    [[nodiscard]] bool IsFloat(std::string_view key) const;
    [[nodiscard]] bool IsVector3(std::string_view key) const;
    [[nodiscard]] bool IsBool(std::string_view key) const;
    // The same through keys held by the reader, for per-frame reads.
    [[nodiscard]] float GetFloat(const Key& key) const;
    [[nodiscard]] engine::Vector3 GetVector3(const Key& key) const;
    [[nodiscard]] engine::Vector2 GetVector2(const Key& key) const;
    [[nodiscard]] bool GetBool(const Key& key) const;
    [[nodiscard]] const std::string* GetString(const Key& key) const;
    [[nodiscard]] const std::string* GetSelection(const Key& key) const;
    [[nodiscard]] bool IsFloat(const Key& key) const;
    [[nodiscard]] bool IsVector3(const Key& key) const;
    [[nodiscard]] bool IsBool(const Key& key) const;
    // Stored values of a named mode: −1, false, zero or null when the mode or key is missing.
    [[nodiscard]] float GetFloat(const std::string& mode, std::string_view key) const;
    [[nodiscard]] float GetFloatMin(const std::string& mode, std::string_view key) const;
    [[nodiscard]] float GetFloatMax(const std::string& mode, std::string_view key) const;
    [[nodiscard]] bool GetBool(const std::string& mode, std::string_view key) const;
    [[nodiscard]] engine::Vector3 GetVector3(const std::string& mode, std::string_view key) const;
    [[nodiscard]] engine::Vector2 GetVector2(const std::string& mode, std::string_view key) const;
    [[nodiscard]] const std::string* GetString(const std::string& mode, std::string_view key) const;
    [[nodiscard]] const std::string* GetSelection(const std::string& mode,
                                                  std::string_view key) const;

    // Writers of a named mode; nothing happens for a missing mode or key.
    void SetFloat(const std::string& mode, const std::string& key, float value);
    void SetBool(const std::string& mode, const std::string& key, bool value);
    void SetVector3(const std::string& mode, const std::string& key, const engine::Vector3& value);
    void SetVector2(const std::string& mode, const std::string& key, const engine::Vector2& value);
    void SetString(const std::string& mode, const std::string& key, const std::string& value);
    void SetSelection(const std::string& mode, const std::string& key, int index);
    void SetSelection(const std::string& mode, const std::string& key, std::string_view option);

    // False when there is no such mode or it is current; otherwise the blend starts.
    bool SetCameraMode(const std::string& mode);
    [[nodiscard]] const std::string& GetCurrentMode() const { return currentMode; }
    // The blend position within that mode's duration, at most 1; 1 for a mode without one.
    [[nodiscard]] float GetTransitionTime(const std::string& mode) const;
    // A mode holding clones of "Default" with 0.25 s; an existing name throws.
    void AddMode(const std::string& name);
    void DeleteMode(const std::string& name);

    // The development data folder + "/Prefabs/Managers/GameCamera/Resources/Config/"; empty
    // while no development data folder is set.
    [[nodiscard]] static std::string ResourceDir();
    static constexpr const char* ResourceDirRel = "Config/";
    // ResourceDir + the class name + ".json"; empty without a development data folder.
    [[nodiscard]] std::string DefaultConfigPath() const;
    void RefreshResourceAsset();
    // Reads the override: the file, else the text asset. A text that does not parse, or is
    // not an object, leaves the tables as they are, with a warning; so does, for its own
    // entry, a mode that is not an object, a parameter whose values do not read as its kind
    // (or whose kind is not the one it is built as) and a transition time that is not a
    // finite number.
    void Deserialize(const std::string& file);
    // Writes every mode (and the transition times when there are several) to the file.
    void Serialize(const std::string& file) const;
    void EnableLiveGUI(bool status) { enableLiveGUI = status; }
    [[nodiscard]] bool LiveGUIEnabled() const { return enableLiveGUI; }
    // The name the override files and assets are known by.
    [[nodiscard]] virtual std::string ClassName() const = 0;

    OrderedMap<ParamMap> Params;
    OrderedMap<float> Transitions;
    const engine::TextAsset* ResourceAsset = nullptr;
    engine::Delegate<void(const std::string&, float)> TransitCallback;
    engine::Delegate<void(const std::string&, const std::string&)> TransitionStartCallback;
    int ModeIndex = 0;

    // Builders of the concrete tables.
    static void AddBool(ParamMap& map, std::string key, bool value);
    static void AddRange(ParamMap& map, std::string key, float value, float min, float max);
    static void AddVector3(ParamMap& map, std::string key, const engine::Vector3& value);
    static void AddVector2(ParamMap& map, std::string key, const engine::Vector2& value);
    static void AddString(ParamMap& map, std::string key, std::string value);
    static void AddSelection(ParamMap& map, std::string key, int index,
                             std::vector<std::string> options);

protected:
    // Puts the modes into new tables in this order, each with 0.25 s.
    void SetModes(std::vector<std::pair<std::string, ParamMap>> modes);

    std::string currentMode;

private:
    template <class P, class K> [[nodiscard]] const P& Blended(const K& key) const;
    template <class P, class K> [[nodiscard]] const P* StoredNow(const K& key) const;
    // The current mode's table (null when there is none), found again only after the mode or
    // the list of modes changed.
    [[nodiscard]] const ParamMap* CurrentParams() const;
    [[nodiscard]] const float* CurrentTransition() const;
    void ModeChanged() {
        currentLayout_ = 0;
        transitionsLayout_ = 0;
    }
    template <class P>
    [[nodiscard]] const P* Stored(const std::string& mode, std::string_view key) const;
    template <class P>
    [[nodiscard]] P* StoredForWrite(const std::string& mode, std::string_view key);
    static void CopyParams(const ParamMap& src, ParamMap& dst);
    // The kind the parameter `key` has in `mode`, else in the first mode holding it.
    [[nodiscard]] std::optional<ConfigValue> BuiltKind(const std::string& mode,
                                                       const std::string& key) const;
    // Every mode gets the keys of the first one it lacks, so the blend finds them.
    void CompleteModes();
    bool DrawParam(const std::string& mode, const std::string& key, Param& param);

    float transitionTime = 0.0f;
    ParamMap currParams;
    ParamMap oldParams;
    bool enableLiveGUI = false;
    engine::Vector2 scrolling;
    engine::Vector2 WindowPos{10.0f, 10.0f};
    engine::Vector2 WindowSize{400.0f, 800.0f};
    int modeIndex = 0;
    bool showTransitions = false;
    mutable std::uint64_t currentLayout_ = 0; // Params' layout when currentParams_ was found
    mutable const ParamMap* currentParams_ = nullptr;
    mutable std::uint64_t transitionsLayout_ = 0;
    mutable const float* currentTransition_ = nullptr;
    // The layouts of the blend's four tables when they were last found to hold the same keys
    // in the same places, so the blend reads them by index without comparing names.
    mutable std::uint64_t alignedLayouts_[4] = {};
    mutable bool aligned_ = false;
};

} // namespace Game::Character::Config
