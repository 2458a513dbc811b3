#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"
#include "level/cutter.hpp"

#include <string>

// What the player is told while a level runs, beside what the level's own behaviours show: the
// work done in percent beside each progress bar, the steering scheme on its button, the implement
// at work, why the level failed, the time left and the best time on the completion panel, and the
// first-run hints of level 1. It only reads the level and shows text: it never changes how the
// level plays.
//
// The time left is the count-down's value at the moment the work was done: the level's vehicle
// stops (its controller goes off) when the work is done, and the completion panel follows some
// seconds later while the count-down runs on. The best time of level N, the seconds from the start
// to the work being done, is kept in the store under "BestTimeN", written only when it is better.
//
// First-run hints (level 1): driving (in words that fit the steering scheme), coupling, the
// lowered implement, where to go. Each shows once, for `hintSeconds` or until the next one takes
// its place, and is remembered in the store ("HintDrive", "HintCouple", "HintLower", "HintField").
// Objects in level1/guide.json (level/tools/make_guide.py); tests/scenarios/level/guide_*.scn
class LevelGuide : public engine::Behaviour {
public:
    engine::BehaviourRef<Cutter> Manager;
    engine::ObjectList Sliders;  // progress bars, each with a Slider
    engine::ObjectList Percents; // the label beside each bar
    // The value at which bar 0 (1) stands for the whole work, where that is not its max (0: the
    // max). The harvest bar runs on past the value that completes.
    float full0 = 0, full1 = 0;
    engine::ObjectRef SteeringButton;
    engine::ObjectRef LevelComplete;
    engine::TextLabelRef TimeLeftText;
    engine::TextLabelRef BestText;
    engine::ObjectRef LevelFailPanel;
    engine::TextLabelRef FailReason;
    engine::ObjectList Implements; // the mounted implements that work the ground
    engine::ObjectRef WorkIcon;    // shown while one of them is coupled
    engine::TextLabelRef WorkText;
    engine::ObjectRef WorkSound; // on while the implement works on the move (its sound loop)
    engine::ObjectList AttachButtons;
    engine::ObjectRef Hint; // the first-run hint's box
    engine::TextLabelRef HintText;
    float hintSeconds = 8;

    void update() override;

    // The time left the completion panel shows, in seconds (0 until the panel has shown).
    float timeLeftAtCompletion() const { return m_leftAtCompletion; }

    VEL_BEHAVIOUR(LevelGuide)

private:
    void showPercents();
    void showSteering();
    void showWork();
    void watchVehicle();
    void showEnd();
    void firstRunHints();
    bool showHint(const char* key, const std::string& text);

    bool m_begun = false;
    int m_level = 0;
    float m_limit = 0;
    engine::GameObject* m_vehicle = nullptr;
    bool m_stopped = false;
    float m_timeAtStop = 0;
    float m_leftAtCompletion = 0;
    bool m_completeShown = false, m_failShown = false;
    const char* m_hintKey = nullptr; // the hint showing now
    double m_hintUntil = 0;
    double m_lowerShownAt = -1;
};
