/*
 * Calls methods of the Android activity by name and matches its video answers to the callbacks
 * waiting for them. A video request runs through CallAdEvent, Ad1Func and CallActivity; the answer
 * enters at AdSuccessCallBack with the purpose number, which is the key into actions. An entry
 * there holds one callback, its id and the count of videos still unanswered. TestMode answers a
 * video at once and holds back Native and ShowBanner, while the plain button methods still call
 * the activity.
 */
#include "game/services/AndroidTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/RegionCheck.h"

#include <algorithm>
#include <array>
#include <charconv>

engine::Ptr<AndroidTool> AndroidTool::_single;

namespace {

// Awake makes an empty entry for each of these, so an answer that comes before any request meets
// the missing-callback branch, not the unknown-purpose one. A purpose left out here gets its entry
// only with its first CallAdEvent.
constexpr std::array<AndroidToolEnum, 7> Purposes{
    AndroidToolEnum::None,    AndroidToolEnum::VideoClick, AndroidToolEnum::whosyourdaddy,
    AndroidToolEnum::KillAll, AndroidToolEnum::TP,         AndroidToolEnum::NBWeapon,
    AndroidToolEnum::Respawn};

std::string PurposeName(int purpose) {
    // A number that has no enumerator name is logged as its digits.
    const std::string_view name = engine::EnumName(static_cast<AndroidToolEnum>(purpose));
    return name.empty() ? std::to_string(purpose) : std::string(name);
}

// A whole decimal number, nothing else.
bool ParsePurpose(std::string_view text, int& purpose) {
    // from_chars stops at the first character it cannot use: "4x" yields 4, but end falls short of
    // the text and the answer is refused. Empty text and a number too large for int fail through
    // the error code.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), purpose);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

AndroidTool& AndroidTool::single() {
    if (!_single) {
        engine::GameObject* object = engine::GameObject::Create(objName);
        engine::Object::DontDestroyOnLoad(object);
        _single = object->AddComponent<AndroidTool>();
        // InitData passes on PinBiAddress, which Awake sets, so it has to run after Awake.
        _single->InitData();
    }
    return *_single;
}

void AndroidTool::RegisterMethods(engine::MethodTable& table) {
    // What can be called by name on "AndroidObj": the delayed interstitial and the
    // activity's one answer.
    table.Add("Native", &AndroidTool::Native);
    table.Add("AdSuccessCallBack", &AndroidTool::AdSuccessCallBack);
}

void AndroidTool::Awake() {
    for (AndroidToolEnum purpose : Purposes) {
        actions[static_cast<int>(purpose)] = Registered{};
    }
    PinBiAddress = RegionCheck::settings.shieldCities;
    jo = jc.GetStatic<engine::AndroidJavaObject>("currentActivity");
}

void AndroidTool::InitData() {
    if (!TestMode) {
        StartRoutine(RegionCheck::Run(ShieldAddress, GetjsonText, PinBiAddress));
    }
}

void AndroidTool::CallActivity(const char* method, std::vector<engine::AndroidValue> args) {
    // A name outside this list is logged and never reaches Java, so a new activity method needs an
    // entry here, and the array's size has to grow with it.
    static constexpr std::array<std::string_view, 12> Methods{
        gameVideo1, gameVideo2, gameVideo3, gameVideo4, gameVideo5, gameVideo6,
        gameVideo7, gameVideo8, Version,    YinSi,      Quit,       Banner};
    if (std::ranges::find(Methods, std::string_view(method)) == Methods.end()) {
        engine::Log::Error(std::string("AndroidTool: ") + method + " is not an activity method");
        return;
    }
    if (!jo.valid()) {
        engine::Log::Error(std::string("AndroidTool: no activity for ") + method);
        return;
    }
    jo.CallWith(method, args);
}

void AndroidTool::ChaPing(float delay) {
    // The string must match the name given in RegisterMethods; ShowYuanSheng uses the same one.
    Invoke("Native", delay);
}

void AndroidTool::Native() {
    if (TestMode) {
        return;
    }
    engine::Log::Info("插屏广告");
    CallActivity(gameVideo2);
    // ShieldAddress holds back only the banner; the interstitial above is asked for either way.
    if (!ShieldAddress) {
        ShowBanner();
    }
}

void AndroidTool::ShowBanner() {
    if (!TestMode) {
        CallActivity(Banner);
    }
}

AndroidTool::AdCallBackId AndroidTool::CallAdEvent(AndroidToolEnum type, AdCallBack callBack) {
    // A purpose has room for one callback. A second request before the first answer replaces the
    // callback and raises the count to 2, so two answers each run the newer one. The entry must be
    // complete before Ad1Func, because in TestMode the answer arrives inside that call.
    Registered& entry = actions[static_cast<int>(type)];
    entry.callBack = std::move(callBack);
    entry.id = ++lastId;
    ++entry.outstanding;
    // Copied first, since a callback run inside Ad1Func may request the same purpose again and
    // change entry.id.
    const AdCallBackId id = entry.id;
    Ad1Func(type);
    return id;
}

void AndroidTool::Ad1Func(AndroidToolEnum type) {
    // The purpose leaves as decimal text, the form AdSuccessCallBack parses. TestMode feeds that
    // same text straight back, so its answers pass the same checks.
    const int purpose = static_cast<int>(type);
    if (TestMode) {
        AdSuccessCallBack(std::to_string(purpose));
        return;
    }
    engine::Log::Info("视频广告" + PurposeName(purpose));
    CallActivity(gameVideo1, {engine::AndroidValue(std::to_string(purpose))});
}

void AndroidTool::AdSuccessCallBack(std::string iStr) {
    // The activity's word is all there is: an answer pays only a video that was asked for,
    // once, and anything else is dropped.
    int purpose = 0;
    if (!ParsePurpose(iStr, purpose)) {
        engine::Log::Warning("AdSuccessCallBack: dropped an answer that is not a purpose number");
        return;
    }
    auto it = actions.find(purpose);
    if (it == actions.end()) {
        engine::Log::Warning("AdSuccessCallBack: dropped an answer for the unknown purpose " +
                             std::to_string(purpose));
        return;
    }
    Registered& entry = it->second;
    if (!entry.callBack) {
        // The video was answered after its callback had been removed, so it still comes off the
        // count; the floor of 0 covers an answer nobody asked for.
        entry.outstanding = std::max(0, entry.outstanding - 1);
        engine::Log::Error("此委托没有数据" + PurposeName(purpose));
        return;
    }
    // The callback stays in the entry after it has run, so it is the count, not a cleared
    // callback, that stops a second payment.
    if (entry.outstanding == 0) {
        engine::Log::Warning("AdSuccessCallBack: no video of " + PurposeName(purpose) +
                             " is waiting; answer dropped");
        return;
    }
    // Counted down before the call, so that a repeated answer arriving inside the callback no
    // longer finds this video open.
    --entry.outstanding;
    // A copy: the answer may register another one.
    const AdCallBack run = entry.callBack;
    run();
}

void AndroidTool::RemoveEvent(AndroidToolEnum type, AdCallBackId callBack) {
    auto it = actions.find(static_cast<int>(type));
    // Only the latest id removes anything: after a second CallAdEvent the first id no longer
    // matches, and the newer callback stays. The count is left alone, as the answer may still
    // come.
    if (it != actions.end() && it->second.id == callBack) {
        it->second.callBack = nullptr;
        it->second.id = 0;
    }
}

bool AndroidTool::HasEvent(AndroidToolEnum type) const {
    auto it = actions.find(static_cast<int>(type));
    // Stays true after a video has been paid, until the callback is removed, so it does not tell
    // whether an answer is pending.
    return it != actions.end() && static_cast<bool>(it->second.callBack);
}

// From here to IniVersion each method logs a line and calls one activity method, in TestMode too,
// and counts no answer.
void AndroidTool::Ad3Func() {
    engine::Log::Info("按钮插屏广告");
    CallActivity(gameVideo3);
}

void AndroidTool::KeFu() {
    engine::Log::Info("联系客服");
    CallActivity(gameVideo4);
}

void AndroidTool::MoreGame() {
    engine::Log::Info("更多精彩");
    CallActivity(gameVideo5);
}

void AndroidTool::QuitGame() {
    engine::Log::Info("退出游戏");
    CallActivity(Quit);
}

void AndroidTool::YinSiButton() {
    engine::Log::Info("隐私政策");
    CallActivity(YinSi);
}

void AndroidTool::ExitCallBack() {
    engine::Log::Info("退出广告");
    CallActivity(gameVideo6);
}

void AndroidTool::TimerAD() {
    engine::Log::Info("计时广告");
    CallActivity(gameVideo7);
}

void AndroidTool::DeleteAllAD() {
    engine::Log::Info("删除广告");
    CallActivity(gameVideo8);
}

void AndroidTool::IniVersion() {
    engine::Log::Info("选择版本");
    CallActivity(Version);
}

void AndroidTool::ShowYuanSheng() {
    engine::Log::Info("zt");
    // TestMode and ShieldAddress are read when Native runs, so a change during the delay still
    // takes effect.
    Invoke("Native", 1.0f);
}

void AndroidTool::SetVersion(std::string_view _A) {
    engine::PlayerPrefs::SetString(VersionKey, _A);
}

std::string AndroidTool::GetVersion() {
    return engine::PlayerPrefs::GetString(VersionKey, "");
}

void AndroidTool::UpdateVersion(engine::GameObject* kefu, engine::GameObject* moregame) {
    // The match is case-sensitive: "Vivo" shows moregame, "Oppo" shows both objects, and other
    // text shows neither. Nothing is switched off here, so an object that is already visible stays
    // so. Either pointer may be null.
    const std::string channel = GetVersion();
    if (channel == "Vivo") {
        if (moregame != nullptr) {
            moregame->SetActive(true);
        }
    } else if (channel == "Oppo") {
        if (kefu != nullptr) {
            kefu->SetActive(true);
        }
        if (moregame != nullptr) {
            moregame->SetActive(true);
        }
    }
}
