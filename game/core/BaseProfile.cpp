/*
 * Implements the untyped half of the save store: the header's templates turn values into JSON text
 * and back, while the text is written by StoreText and parsed by Load. Tables kept by preference
 * key remember which texts failed to read, so that a failure is logged once and a default handed
 * out in its place does not overwrite the text. Writes and deletions made here must therefore go
 * through ForgetFailure. Flushes pass through one gate that an open SaveBatch holds shut. The
 * progress reset runs from a registry that other subsystems fill.
 */
#include "game/core/BaseProfile.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SystemSettingsList.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <unordered_map>

using engine::Boxed;
using engine::PlayerPrefs;

namespace {

// Both arrays are indexed by stage over the full range; the reset reads names for the first three
// stages and steps for the rest.
struct ResetRegistry {
    std::array<std::vector<std::string>, BaseProfile::ResetStageCount> names;
    std::array<std::function<void()>, BaseProfile::ResetStageCount> steps;
};

ResetRegistry& Resets() {
    // Built on first use, so a subsystem may register during static initialisation, whatever the
    // order of the source files.
    static ResetRegistry registry;
    return registry;
}

// Counts open batches, so they can nest; flushPending records that a flush was asked for
// meanwhile.
int batchDepth = 0;
bool flushPending = false;

// A failing save is retried by every store; its error is written once per run of failures.
engine::LogRepeatFilter& SaveFailures() {
    static engine::LogRepeatFilter filter;
    return filter;
}

void SaveNow() {
    bool saved = false;
    {
        engine::LogRepeatFilter::Scope scope(SaveFailures());
        saved = PlayerPrefs::Save();
    }
    if (saved) {
        // A success ends the run, so the next failure is logged again.
        SaveFailures().EndRun();
    }
}

// The texts whose read failure was logged, by preference key: a text read every frame
// is reported once, and again only once it has changed.
std::unordered_map<std::string, std::size_t>& ReportedFailures() {
    static std::unordered_map<std::string, std::size_t> reported;
    return reported;
}

constexpr std::size_t MaxReportedFailures = 1024;

// A text that did not read, by preference key, and the stored texts of the values reads
// handed out in its place (one per default asked for). Tied to the preference store it was
// read from.
struct KeptText {
    std::size_t text = 0;
    std::vector<std::string> standIns;
};

// Limits what is remembered per text; a default beyond the eighth is not recorded, and storing it
// replaces the text.
constexpr std::size_t MaxStandIns = 8;

std::unordered_map<std::string, KeptText>& KeptTexts() {
    static std::unordered_map<std::string, KeptText> kept;
    static const engine::PreferenceStore* store = nullptr;
    // Entries describe texts of one store, so switching to another drops them all.
    if (store != &PlayerPrefs::Current()) {
        store = &PlayerPrefs::Current();
        kept.clear();
    }
    return kept;
}

std::size_t TextHash(const std::string& preferenceKey) {
    return std::hash<std::string>{}(PlayerPrefs::GetString(preferenceKey));
}

// The key was written or deleted: what was known about its old text is void.
void ForgetFailure(const std::string& preferenceKey) {
    ReportedFailures().erase(preferenceKey);
    KeptTexts().erase(preferenceKey);
}

// "<name><decimal index>" with the index below `count`: an element key of that array.
bool IsElementKey(std::string_view storedKey, std::string_view prefix, int count) {
    // With prefix "v1_3_Cars" and count 12, "v1_3_Cars7" is an element key, while
    // "v1_3_CarsLength", "v1_3_Cars07" and "v1_3_Cars12" are not.
    if (storedKey.size() <= prefix.size() || !storedKey.starts_with(prefix)) {
        return false;
    }
    const std::string_view digits = storedKey.substr(prefix.size());
    // std::to_string writes no leading zeros, so "07" belongs to some other key. Testing the first
    // character also shuts out a minus sign, which from_chars would accept.
    if (digits.front() < '0' || digits.front() > '9' ||
        (digits.size() > 1 && digits.front() == '0')) {
        return false;
    }
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return error == std::errc() && end == digits.data() + digits.size() && index < count;
}

std::size_t StageIndex(BaseProfile::ResetStage stage) {
    return static_cast<std::size_t>(stage);
}

bool IsSystemSetting(std::string_view name) {
    return engine::EnumParse<Game::GlobalComponent::SystemSettingsList>(name).has_value();
}

} // namespace

BaseProfile::SaveBatch::SaveBatch() {
    ++batchDepth;
}

BaseProfile::SaveBatch::~SaveBatch() {
    // With two nested batches the inner end takes the depth from 2 to 1 and saves nothing; the
    // outer one reaches 0 and saves once, if anything asked for it.
    if (--batchDepth == 0 && flushPending) {
        flushPending = false;
        SaveNow();
    }
}

std::string BaseProfile::PreferenceKey(std::string_view key) {
    return std::string(SerializationPrefix) + std::string(key);
}

void BaseProfile::Flush() {
    if (batchDepth > 0) {
        flushPending = true;
        return;
    }
    SaveNow();
}

void BaseProfile::Save() {
    Flush();
}

void BaseProfile::StoreText(std::string_view key, const std::string& text) {
    const std::string preferenceKey = PreferenceKey(key);
    auto& kept = KeptTexts();
    if (const auto found = kept.find(preferenceKey); found != kept.end()) {
        const auto& standIns = found->second.standIns;
        if (std::find(standIns.begin(), standIns.end(), text) != standIns.end() &&
            PlayerPrefs::HasKey(preferenceKey) && TextHash(preferenceKey) == found->second.text) {
            return;
        }
    }
    PlayerPrefs::SetString(preferenceKey, text);
    ForgetFailure(preferenceKey);
    Flush();
}

void BaseProfile::KeepUnread(std::string_view key, std::string standIn) {
    std::string preferenceKey = PreferenceKey(key);
    const std::size_t text = TextHash(preferenceKey);
    KeptText& kept = KeptTexts()[std::move(preferenceKey)];
    if (kept.text != text) {
        kept = KeptText{text, {}};
    }
    if (std::find(kept.standIns.begin(), kept.standIns.end(), standIn) == kept.standIns.end() &&
        kept.standIns.size() < MaxStandIns) {
        kept.standIns.push_back(std::move(standIn));
    }
}

// Does not flush; ClearValue does so itself, and ClearArray gets its flush from storing length 0
// afterwards.
void BaseProfile::DeleteKey(std::string_view key) {
    const std::string preferenceKey = PreferenceKey(key);
    PlayerPrefs::DeleteKey(preferenceKey);
    ForgetFailure(preferenceKey);
}

BaseProfile::Stored BaseProfile::Load(std::string_view key) {
    const std::string preferenceKey = PreferenceKey(key);
    Stored stored;
    if (!PlayerPrefs::HasKey(preferenceKey)) {
        stored.status = Status::Missing;
        return stored;
    }
    try {
        std::string problem;
        // A false return means the text parsed but no value could be built; malformed text arrives
        // as an exception below. The two get different statuses because GetValue and
        // ResolveValueWitoutDefault log them differently.
        if (!Game::GlobalComponent::TolvaSerializier::DeserializeInto(
                PlayerPrefs::GetString(preferenceKey), engine::Reflection::Of<Boxed>(),
                &stored.value, &problem)) {
            stored.status = Status::Unbuilt;
            stored.problem = std::move(problem);
            return stored;
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        stored.status = Status::Unreadable;
        stored.problem = error.what();
        return stored;
    }
    if (stored.value.IsNull()) {
        stored.status = Status::Null;
    }
    return stored;
}

void BaseProfile::ClearValue(std::string_view key) {
    DeleteKey(key);
    // Flushed, unlike a bare deletion, so a crash cannot bring the value back half-way
    // through a reset.
    Flush();
}

bool BaseProfile::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(PreferenceKey(key));
}

void BaseProfile::ClearProfile() {
    PlayerPrefs::DeleteAll();
    // Both tables describe texts that are now gone. The reset registry is setup, not saved data,
    // and stays.
    ReportedFailures().clear();
    KeptTexts().clear();
    Flush();
}

bool BaseProfile::FitsStore(int count) {
    // Also true for zero and negative counts, so callers check the sign themselves. Small arrays
    // skip the listing of all keys.
    if (count <= SmallArrayLength) {
        return true;
    }
    // Each element is a key of its own, and the length is one more.
    return static_cast<std::size_t>(count) < PlayerPrefs::Current().Keys().size();
}

int BaseProfile::AppendIndex(std::string_view key) {
    // For a new array this stores length 0, and the first element gets index 0.
    const int count = ResolveValue<int>(LengthName(key), 0);
    if (count >= 0 && FitsStore(count)) {
        return count;
    }
    int stored = 0;
    // Stops at the first gap: with elements 0, 1, 2 and 5 stored, the new one gets index 3.
    while (HasKey(ElementName(key, static_cast<std::size_t>(stored)))) {
        ++stored;
    }
    engine::Log::Error("BaseProfile: array " + PreferenceKey(key) + " claims " +
                       std::to_string(count) + " elements; the new one goes after the " +
                       std::to_string(stored) + " stored from 0");
    return stored;
}

void BaseProfile::DeleteElements(std::string_view key, int count) {
    if (count <= 0) {
        return;
    }
    if (FitsStore(count)) {
        for (int i = 0; i < count; ++i) {
            DeleteKey(ElementName(key, static_cast<std::size_t>(i)));
        }
        return;
    }
    // A damaged length: only the keys that exist can be deleted, so look at those.
    const std::string prefix = PreferenceKey(key);
    for (const std::string& stored : PlayerPrefs::Current().Keys()) {
        if (IsElementKey(stored, prefix, count)) {
            // The stored key already carries the prefix, which BaseProfile::DeleteKey would add a
            // second time.
            PlayerPrefs::DeleteKey(stored);
            ForgetFailure(stored);
        }
    }
}

void BaseProfile::ClearBaseProfileWithoutSystemSettings() {
    // One flush at the end: the reset reaches disk whole or not at all.
    SaveBatch batch;
    ResetRegistry& registry = Resets();
    for (ResetStage stage :
         {ResetStage::StatsNames, ResetStage::WeaponNames, ResetStage::QwestNames}) {
        for (const std::string& name : registry.names[StageIndex(stage)]) {
            // A progress name that is also a system setting survives the reset.
            if (!IsSystemSetting(name)) {
                ClearValue(name);
            }
        }
    }
    ClearValue("SkipTraining");
    for (int stage = static_cast<int>(ResetStage::CompletedTrainings); stage < ResetStageCount;
         ++stage) {
        // Stages without a registered step are skipped. The steps run inside the batch, so their
        // own stores wait for the same flush.
        if (const auto& step = registry.steps[static_cast<std::size_t>(stage)]) {
            step();
        }
    }
}

void BaseProfile::SetResetNames(ResetStage stage, std::vector<std::string> names) {
    Resets().names[StageIndex(stage)] = std::move(names);
}

void BaseProfile::SetResetStep(ResetStage stage, std::function<void()> step) {
    Resets().steps[StageIndex(stage)] = std::move(step);
}

// Refers into the registry, so a later SetResetNames or ClearResetStages changes what the caller
// sees.
const std::vector<std::string>& BaseProfile::ResetNames(ResetStage stage) {
    return Resets().names[StageIndex(stage)];
}

void BaseProfile::ClearResetStages() {
    Resets() = ResetRegistry();
}

float BaseProfile::SoundVolume() {
    return static_cast<float>(ResolveValue<double>("SoundVolume", 1.0));
}

void BaseProfile::SetSoundVolume(float value) {
    StoreValue<double>(static_cast<double>(value), "SoundVolume");
}

float BaseProfile::MusicVolume() {
    return ResolveValue<float>("MusicVolume", 1.0f);
}

void BaseProfile::SetMusicVolume(float value) {
    StoreValue<float>(value, "MusicVolume");
}

bool BaseProfile::SkipTraining() {
    return ResolveValue<bool>("SkipTraining", false);
}

void BaseProfile::SetSkipTraining(bool value) {
    StoreValue<bool>(value, "SkipTraining");
}

void BaseProfile::LogLoadError(std::string_view key) {
    engine::Log::Info("BaseProfile: Error loading value with key = " + PreferenceKey(key));
}

void BaseProfile::LogReadFailure(std::string_view key, std::string_view problem) {
    std::string preferenceKey = PreferenceKey(key);
    const std::size_t text = std::hash<std::string>{}(PlayerPrefs::GetString(preferenceKey));
    auto& reported = ReportedFailures();
    if (const auto found = reported.find(preferenceKey);
        found != reported.end() && found->second == text) {
        return;
    }
    if (reported.size() >= MaxReportedFailures) {
        // Forgetting everything costs no more than a repeated log line for texts that still fail.
        reported.clear();
    }
    engine::Log::Error("BaseProfile: the value under " + preferenceKey + " does not read (" +
                       std::string(problem) + "); it is left as stored");
    // Replaces the hash of an earlier text under this key. It comes last because the message above
    // still needs the key that is moved from here.
    reported.insert_or_assign(std::move(preferenceKey), text);
}

void BaseProfile::LogHugeArray(std::string_view key, int count) {
    engine::Log::Error("BaseProfile: array " + PreferenceKey(key) + " claims " +
                       std::to_string(count) + " elements; only the stored ones are read");
}
