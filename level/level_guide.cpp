/*
 * Watches the running level and writes what the player reads: progress, steering scheme, implement
 * at work, end panels and first-run hints. update takes the level, limit and vehicle once on its
 * first tick and polls from then on, so an end panel is noticed by comparing its state with the
 * previous tick. watchVehicle has to run before showEnd, which uses the time saved at the stop,
 * and showEnd before firstRunHints, which starts no hint once an end panel is up.
 */
#include "level/level_guide.hpp"

#include "engine/core/components.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "state/progress.hpp"
#include "state/records.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

VEL_CLASS_TABLE(LevelGuide, VEL_FIELD(Manager), VEL_FIELD(Sliders), VEL_FIELD(Percents), VEL_FIELD(full0),
                VEL_FIELD(full1), VEL_FIELD(SteeringButton), VEL_FIELD(LevelComplete),
                VEL_FIELD(TimeLeftText), VEL_FIELD(BestText), VEL_FIELD(LevelFailPanel),
                VEL_FIELD(FailReason), VEL_FIELD(Implements), VEL_FIELD(WorkIcon), VEL_FIELD(WorkText),
                VEL_FIELD(WorkSound), VEL_FIELD(AttachButtons), VEL_FIELD(Hint), VEL_FIELD(HintText),
                VEL_FIELD(hintSeconds))

namespace {

bool controllerOn(const engine::GameObject* v) {
    const auto* c = v ? v->get<engine::VehicleController>() : nullptr;
    return c && c->enabled();
}

// "SeedLine" -> "Seed line".
std::string spoken(const std::string& name) {
    std::string out;
    for (size_t k = 0; k < name.size(); ++k) {
        char c = name[k];
        // The cast matters: isupper and tolower are undefined for negative char values, which
        // non-ASCII bytes can be.
        if (k > 0 && std::isupper(static_cast<unsigned char>(c))) {
            out += ' ';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        out += c;
    }
    return out;
}

} // namespace

void LevelGuide::update() {
    if (!m_begun) {
        // The first tick comes after every start of the scene: the manager has set the level up.
        m_begun = true;
        m_level = state::storedLevel();
        m_limit = Manager->time;
        // The tractor is asked first, so it wins if both controllers are on. With neither on,
        // m_vehicle stays null and the later steps do without it.
        for (engine::GameObject* v : {Manager->Tractor.raw(), Manager->Harvester.raw()})
            if (controllerOn(v) && !m_vehicle) m_vehicle = v;
    }
    showPercents();
    showSteering();
    showWork();
    watchVehicle();
    showEnd();
    firstRunHints();
}

void LevelGuide::showPercents() {
    for (int k = 0; k < Sliders.size() && k < Percents.size(); ++k) {
        const auto* s = Sliders[k].get<engine::Slider>();
        auto* label = Percents[k].get<engine::TextLabel>();
        if (!s || !label) continue;
        const float full = k == 0 ? full0 : k == 1 ? full1 : 0;
        // A full value not above min counts as unset, and max is used instead. With min 0, full0
        // 150 and a value of 75 the first label reads 50 %.
        const float top = full > s->min ? full : s->max;
        // An empty range would divide by zero below.
        if (top <= s->min) continue;
        // Whole percents, rounded down: 100 % only once the work is done.
        int pct = static_cast<int>(std::floor((s->value() - s->min) / (top - s->min) * 100 + 1e-3));
        label->text = std::to_string(std::clamp(pct, 0, 100)) + " %";
    }
}

void LevelGuide::showSteering() {
    if (!SteeringButton.raw()) return;
    auto* b = SteeringButton->get<engine::Button>();
    if (!b) return;
    switch (engine::rt().vehicleSettings().scheme()) {
    case engine::VehicleSettings::Scheme::Buttons:
        b->label = "Steer: buttons";
        break;
    case engine::VehicleSettings::Scheme::Wheel:
        b->label = "Steer: wheel";
        break;
    case engine::VehicleSettings::Scheme::Tilt:
        b->label = "Steer: tilt";
        break;
    }
}

void LevelGuide::showWork() {
    if (!WorkIcon.raw()) return;
    const engine::GameObject* working = nullptr;
    for (int k = 0; k < Implements.size() && !working; ++k)
        if (Implements[k].activeInHierarchy()) working = &Implements[k];
    WorkIcon->setActive(working != nullptr);
    const auto* c = m_vehicle ? m_vehicle->get<engine::VehicleController>() : nullptr;
    // The absolute speed counts, so driving in reverse at -5 is moving too.
    const bool moving = working && c && c->enabled() && std::fabs(c->speedKmh) > 1;
    // This stands before the return below so that the sound also stops when no implement is
    // active.
    if (WorkSound.raw()) WorkSound->setActive(moving);
    if (!working || !WorkText.raw()) return;
    WorkText->text = spoken(working->name()) + (moving ? " working" : " lowered");
}

void LevelGuide::watchVehicle() {
    if (!m_vehicle) return;
    const bool on = controllerOn(m_vehicle);
    // Only the tick on which the controller goes off saves the time, because the clock may run on:
    // off at 95 and completed at 92, showEnd still reports 95 left, which is 85 seconds taken of
    // 180.
    if (!on && !m_stopped) m_timeAtStop = Manager->time;
    m_stopped = !on;
}

void LevelGuide::showEnd() {
    const bool complete = LevelComplete->activeInHierarchy();
    // Only the tick on which the panel appears counts, or the time would be offered again on every
    // tick.
    if (complete && !m_completeShown) {
        const float left = m_stopped ? m_timeAtStop : Manager->time;
        m_leftAtCompletion = left;
        TimeLeftText->text = "Time left: " + state::clockText(static_cast<int>(std::lround(left)));
        if (m_level >= 1 && m_level <= 15) {
            const int taken = static_cast<int>(std::lround(m_limit - left));
            if (state::offerBestTime(m_level, taken))
                BestText->text = "New best time: " + state::clockText(taken);
            else
                BestText->text = "Best time: " + state::clockText(state::bestTime(m_level).value_or(0)) +
                                 "  (this time " + state::clockText(taken) + ")";
        }
    }
    m_completeShown = complete;

    const bool failed = LevelFailPanel->activeInHierarchy();
    if (failed && !m_failShown) {
        FailReason->text = Manager->time <= 0 ? "Time is up" : "The hitch went where it must not go";
        // An instruction panel still open (the time ran out before its OK) closes: it would
        // stand out round the fail panel's edge.
        for (int i = 0; i < Manager->InstructionPanels.size(); ++i)
            Manager->InstructionPanels[i].setActive(false);
    }
    m_failShown = failed;
}

// Shows a hint at most once per stored key and tells whether it did, so the caller can go on to
// the next hint on false. A new hint replaces the current one and restarts its time. m_hintKey
// keeps the pointer, so key must be a string that lives on, such as a literal.
bool LevelGuide::showHint(const char* key, const std::string& text) {
    auto& prefs = engine::rt().prefs();
    if (prefs.hasKey(key)) return false;
    prefs.setInt(key, 1);
    m_hintKey = key;
    m_hintUntil = engine::rt().time().scaledTime + hintSeconds;
    HintText->text = text;
    Hint->setActive(true);
    return true;
}

void LevelGuide::firstRunHints() {
    if (!Hint.raw()) return;
    const double now = engine::rt().time().scaledTime;
    // Done before the early returns, so a hint still goes away after the level has ended.
    if (m_hintKey && now >= m_hintUntil) {
        Hint->setActive(false);
        m_hintKey = nullptr;
    }
    if (m_level != 1 || m_completeShown || m_failShown) return;
    // The instruction comes first.
    if (Manager->InstructionPanels.size() > 0 && Manager->InstructionPanels[0].activeInHierarchy()) return;

    bool coupling = false;
    for (int k = 0; k < AttachButtons.size(); ++k)
        coupling = coupling || AttachButtons[k].activeInHierarchy();
    const engine::GameObject* mounted = nullptr;
    for (int k = 0; k < Implements.size() && !mounted; ++k)
        if (Implements[k].activeInHierarchy()) mounted = &Implements[k];

    using Scheme = engine::VehicleSettings::Scheme;
    const Scheme scheme = engine::rt().vehicleSettings().scheme();
    const char* steer = scheme == Scheme::Wheel ? "drag the wheel (bottom left) to steer"
                        : scheme == Scheme::Tilt
                            ? "tilt, or hold the right mouse button and move the mouse, to steer"
                            : "Left / Right or the arrow buttons steer";
    const std::string implement = mounted ? spoken(mounted->name()) : std::string("implement");

    // showHint stands last in the condition because it marks the hint as seen; called first, it
    // would use up a hint whose moment has not come.
    if (mounted &&
        showHint("HintLower", implement + " coupled and lowered: it works the ground as you drive")) {
        m_lowerShownAt = now;
        return;
    }
    // Counted from the tick that showed HintLower: with that at 40 and hintSeconds 6, this one
    // follows at 46, just as the first expires.
    if (m_lowerShownAt >= 0 && now >= m_lowerShownAt + hintSeconds &&
        showHint("HintField", "Drive to the yellow flag on the field and work it lane by lane"))
        return;
    if (coupling && showHint("HintCouple", "Press the Couple button (or Enter) to hitch the implement"))
        return;
    if (!mounted && !coupling)
        showHint("HintDrive", std::string("Up / W drives, Down / S reverses, ") + steer +
                                  ". Reverse up to the plough behind you");
}
