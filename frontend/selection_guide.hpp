#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// What the level selection shows beside its own steps: on the level grid a tick on every completed
// level and its best time; on the mode and colour step which play mode the level will be played
// in. It only shows; the choices stay LevelSelection's.
// Objects in levelselection/ui.json (frontend/tools/make_selection_ui.py); tests/scenarios/frontend/
class SelectionGuide : public engine::Behaviour {
public:
    engine::ObjectList Ticks;     // entry k: the tick on level k + 1's button
    engine::ObjectList BestTimes; // entry k: the TextLabel with level k + 1's best time
    engine::ObjectRef SimulationMark;
    engine::ObjectRef ArcadeMark;

    void start() override;
    void update() override;

    VEL_BEHAVIOUR(SelectionGuide)
};
