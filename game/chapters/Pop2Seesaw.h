// The farm's seesaw: four plates of weights 1, 3, 5, 7 go on its two pans; the beam and the
// pointer lean by twice the difference of the pans' weights, measured from their rotation in
// the scene. Balanced (plates 0 and 3 against 1 and 2) it gives "M2Key" once and freezes.
// Every plate move is saved under "SetM2Plate" + plate ("0"/"1": the pan; "": on none).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/mission/PopBase.h"

class Window_Bag;

class Pop2Seesaw : public PopBase {
    KEYHOLE_COMPONENT(Pop2Seesaw)

public:
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr std::array<int, 4> kWeights{1, 3, 5, 7};

    void Init(const std::vector<std::string>& paramters) override;

    // ---- button actions ----
    void Btn_SetPlate(int index);  // a pan clicked: the selected plate goes on it
    void Btn_GetPlate(int index);  // a plate clicked: it goes back into the bag

    // ---- state ----
    int Angle() const;               // 2 x (left weight - right weight), degrees
    int PanOf(int plate) const;      // 0 or 1, or -1 when on no pan
    static int SavedPan(int plate);  // the saved pan; anything but "0"/"1" is none

    // ---- set in the template ----
    std::vector<engine::Ref<engine::Image>> m_TriggerImages;          // pan 0, pan 1
    std::vector<engine::Ref<engine::Image>> m_PlateImages;            // plates 0 to 3
    engine::Ref<engine::SceneObject> m_SeesawTrans;                   // the beam
    engine::Ref<engine::SceneObject> m_PointerTrans;                  // the balance pointer
    std::vector<engine::Ref<engine::SceneObject>> m_HorizontalTrans;  // the pans' plate rows

private:
    static std::string Key(int plate) { return "SetM2Plate" + std::to_string(plate); }
    void PutOnPan(int plate, int pan);
    void TurnBeam(bool animate);
    void Freeze();

    std::array<engine::Ref<engine::SceneObject>, 4> m_PlateTrans;
    std::array<int, 4> m_Weight = kWeights;
    std::array<std::vector<int>, 2> m_SetedPlates;
    engine::Ref<Window_Bag> m_Bag;
    float m_SeesawLevel = 0.f;   // the beam's rotation in the scene
    float m_PointerLevel = 0.f;  // the pointer's rotation in the scene
};
