/*
 * Scrolls the credits in a loop for as long as the panel is enabled. Awake completes the list of
 * lines and works out how long a row lives. OnEnable restarts at the first line, Update adds a row
 * whenever the newest has moved far enough and then moves, fades and removes rows, and OnDisable
 * destroys what is left so the next opening begins empty. The newest row, the line index and the
 * wait timer carry the state from frame to frame.
 */
#include "game/hud/CreditsManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/sound/BackgroundMusic.h"
#include "game/sound/RadioManager.h"

void CreditsManager::Awake() {
    AddMusicLines();
    const float distance = StartTextPosition && EndTextPosition
                               ? engine::Vector2::Distance(StartTextPosition->anchoredPosition(),
                                                           EndTextPosition->anchoredPosition())
                               : 0.0f;
    // The frame time is 0 on the first frame and while paused; the fixed frame time stands in
    // then, or every row would die at once.
    float frame = engine::Time::deltaTime();
    // Written as a negation so that a NaN would also take the fixed frame time.
    if (!(frame > 0.0f)) {
        frame = engine::Time::fixedDeltaTime();
    }
    // ScrollSpeed is in units per frame, so dividing by the frame time gives units per second. For
    // 600 units, speed 2 and a 0.02 s frame that is 100 units per second and a life of 6 s. A
    // speed of 0 gives a life of 0 and avoids the division.
    textLifeTime = ScrollSpeed > 0.0f ? distance / (ScrollSpeed / frame) : 0.0f;
}

// The clip set on the music source is listed first and then skipped further down: by pointer among
// the background clips, by name among the radio tracks. Other repeats stay in, so a track played
// by two stations appears twice.
void CreditsManager::AddMusicLines() {
    CreditsLines.push_back(" ");
    CreditsLines.push_back("Used music:");
    std::shared_ptr<engine::AudioClip> current;
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        if (engine::AudioSource* source = music->GetAudioSource()) {
            current = source->clip();
        }
        if (current) {
            CreditsLines.push_back(current->name());
        }
        for (const auto& clip : music->Clips) {
            if (clip && clip != current) {
                CreditsLines.push_back(clip->name());
            }
        }
    }
    if (RadioManagerPrefub) {
        for (const RadioManager::RadioStation& station : RadioManagerPrefub->Stations) {
            for (const auto& clip : station.AudioClips) {
                if (clip && (!current || clip->name() != current->name())) {
                    CreditsLines.push_back(clip->name());
                }
            }
        }
    }
    CreditsLines.push_back("All music was downloaded from " + MusicArchiveUrl);
    CreditsLines.push_back(" ");
}

void CreditsManager::OnEnable() {
    lastInitedText = nullptr;
    currentLineIndex = 0;
    waitTimer = 0.0f;
    if (!CreditsLines.empty()) {
        CreateRow(CreditsLines[0]);
    }
    currentLineIndex = 1;
}

void CreditsManager::OnDisable() {
    for (auto& [row, created] : initedTexts) {
        if (row) {
            engine::Object::Destroy(row->gameObject());
        }
    }
    initedTexts.clear();
    lastInitedText = nullptr;
}

// If the template, panel or start mark is unset, no row is made and lastInitedText keeps its
// value.
void CreditsManager::CreateRow(const std::string& line) {
    if (!TextSample || !CreditsPanel || !StartTextPosition) {
        return;
    }
    engine::GameObject* copy =
        engine::Instantiate(TextSample->gameObject(), CreditsPanel->transform(), false);
    // The copy takes over the template's active state, so it is switched on in case the template
    // is kept hidden.
    copy->SetActive(true);
    auto* rect = copy->GetComponent<engine::RectTransform>();
    copy->transform()->SetLocalScale(engine::Vector3::one);
    rect->SetAnchoredPosition(StartTextPosition->anchoredPosition());
    auto* text = copy->GetComponent<engine::ui::Text>();
    if (text != nullptr) {
        text->SetText(line);
        initedTexts.emplace_back(text, engine::Time::time());
    }
    lastInitedText = rect;
}

void CreditsManager::Update() {
    const int count = static_cast<int>(CreditsLines.size());
    if (waitTimer > 0.0f) {
        waitTimer -= engine::Time::deltaTime();
    } else if (count > 0 && TextSample && StartTextPosition) {
        // The newest row must be more than one template height away. With height 40 and speed 2, a
        // distance of 40 is not enough, and the next step to 42 makes room. A newest row that no
        // longer exists counts as room too.
        const bool roomForNext =
            !lastInitedText || engine::Vector2::Distance(lastInitedText->anchoredPosition(),
                                                         StartTextPosition->anchoredPosition()) >
                                   TextSample->rect().height;
        if (roomForNext) {
            // CreditsLines is public and may have been shortened since the last row, so the index
            // is checked again before it is used.
            if (currentLineIndex >= count) {
                currentLineIndex = 0;
            }
            CreateRow(CreditsLines[static_cast<std::size_t>(currentLineIndex)]);
            ++currentLineIndex;
            // After the last line the list starts over, but only when the wait has run out. The
            // rows already on screen keep moving meanwhile, because the loop below runs in either
            // case.
            if (currentLineIndex >= count) {
                currentLineIndex = 0;
                waitTimer = WaitTimeAfterFinishedLines;
            }
        }
    }

    const float now = engine::Time::time();
    for (auto it = initedTexts.begin(); it != initedTexts.end(); ++it) {
        engine::ui::Text* row = it->first.get();
        if (row == nullptr) {
            // Erasing invalidates the iterator, so the pass ends here; at most one row is removed
            // per frame.
            initedTexts.erase(it);
            break;
        }
        auto* rect = row->gameObject()->GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2(0.0f, ScrollSpeed));
        engine::Color color = row->color();
        // With a life of 6 s a row is at alpha 0.5 after 3 s and drops below 0.1 just after 5.4 s,
        // so it is removed shortly before its life is over. A life of 0 gives alpha 0 and removes
        // the row in its first pass.
        color.a = textLifeTime > 0.0f ? 1.0f - (now - it->second) / textLifeTime : 0.0f;
        row->SetColor(color);
        if (color.a < 0.1f) {
            engine::Object::Destroy(row->gameObject());
            initedTexts.erase(it);
            break;
        }
    }
}
