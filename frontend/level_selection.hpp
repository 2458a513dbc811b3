#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The scene "LevelSelection": the level grid with its locks, then the tractor, mode and colour
// steps, then a loading panel and, 5 s later, the gameplay scene. Everything it hands on goes
// through the store: "LevelNumber", "Simul" and "Tractors".
// Objects in LevelSelection.json (frontend/tools/make_level_selection.py); tests/scenarios/frontend/
class LevelSelection : public engine::Behaviour {
public:
    engine::ObjectRef LoadingPanel;
    engine::ObjectList LevelLocks;
    engine::SliderRef Red;
    engine::SliderRef blue;
    engine::SliderRef Green;
    engine::ObjectRef ColorSelction;
    engine::ObjectRef TractorSelection;
    engine::ObjectRef ColorSelction2;
    engine::ObjectRef LevelSelectionPanel;
    engine::ObjectRef confirmationPanel;
    engine::ObjectRef Tractor1;
    engine::ObjectRef Tractor2;
    engine::ObjectRef SelectButton;

    void start() override;

    void OpenLevel(int i);
    void NextTractor();
    void PreviousTractor();
    void Select();
    void Simulation();
    void Arcade();
    void Apply();
    void ChangeColorYes();
    void ChangeColorNo();
    void NextToLS();
    void back();

    VEL_BEHAVIOUR(LevelSelection)

private:
    engine::Sequence Delay();
    void toColourStep();
    void resetSliders();
};
