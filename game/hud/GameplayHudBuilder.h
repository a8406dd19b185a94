#pragma once
// Builds the gameplay scene's HUD on one canvas, laid out for a phone in landscape
// (reference 1920 x 1080): the driving buttons of the chosen control scheme, a dashboard
// (timer and distance at the top, speed gauge at the bottom centre), the cash target, the
// stay slider, fuel, recovery and horn, the control selector, a reserved minimap area, the
// three message panels and the pause, failed, level-complete, instruction and loading
// panels, and the screen fader. Every reference is wired and every button bound.
//
// The director then wires itself in on its first frame: UIController::SetUiCallBackMethods
// with itself, and UIController as its GameControllerCallBackMethods.

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Canvas;
class DrivingPanel;
class Scene;
class SceneObject;
class UiRect;
}  // namespace engine

namespace game {

class ControlSelectionGameplay;
class Fps_Script;
class MessageDialogGamePlay;
class MessagePanel;
class Petrol_Manager;
class SOS;
class SharedFloat;
class SharedGlobalVariables;
class SharedPref;
class SlowDownCue;
class TargetEdgeArrow;
class UIController;
class UIFader;
class horn_Ui;

// The shared values the HUD reads; each left null is the process-wide asset.
struct GameplayHudAssets {
  SharedFloat* timer = nullptr;     // "MissionTimeLeft"
  SharedFloat* distance = nullptr;  // "DistanceToTarget"
  SharedFloat* speed = nullptr;     // "BusSpeed"
  SharedGlobalVariables* globals = nullptr;
  SharedPref* prefs = nullptr;
};

// What the builder made, for the director, the scene builder and the tests.
struct GameplayHud {
  engine::Canvas* canvas = nullptr;
  UIController* display = nullptr;
  MessageDialogGamePlay* dialog = nullptr;
  MessagePanel* pickPanel = nullptr;
  MessagePanel* dropPanel = nullptr;
  MessagePanel* cashPanel = nullptr;
  Petrol_Manager* fuel = nullptr;
  SOS* sos = nullptr;
  horn_Ui* horn = nullptr;
  ControlSelectionGameplay* controls = nullptr;
  UIFader* fader = nullptr;
  engine::DrivingPanel* driving = nullptr;
  // Route guidance on the HUD: the arrow to an off-screen target (its camera and platforms
  // are the scene's to wire) and the cue to slow down before the bay.
  TargetEdgeArrow* edgeArrow = nullptr;
  SlowDownCue* slowDown = nullptr;
  // Left empty for the minimap view.
  engine::UiRect* minimapArea = nullptr;
  engine::Button* pauseButton = nullptr;
  engine::Button* resumeButton = nullptr;
  engine::Button* pauseRestartButton = nullptr;
  engine::Button* pauseHomeButton = nullptr;
  engine::Button* failedRestartButton = nullptr;
  engine::Button* failedHomeButton = nullptr;
  engine::Button* nextLevelButton = nullptr;
  engine::Button* completeHomeButton = nullptr;
  engine::Button* instructionButton = nullptr;
  engine::Button* sosButton = nullptr;
  engine::Button* hornButton = nullptr;
  engine::Button* controlsButton = nullptr;
  // The frame-time readout on the HUD's root and the pause panel's button that switches it.
  Fps_Script* frameTime = nullptr;
  engine::Button* frameTimeButton = nullptr;
};

class GameplayHudBuilder {
 public:
  static GameplayHud Build(engine::Scene& scene, GameplayHudAssets assets = {});
};

}  // namespace game
