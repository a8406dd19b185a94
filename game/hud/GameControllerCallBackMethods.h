#pragma once
// What the director tells the heads-up display. The director's class names it as its nested
// GameController::GameControllerCallBackMethods (an alias of this one); UIController
// implements it. Kept apart so that neither class needs the other complete.

#include <string>

#include "game/hud/MessegeType.h"

namespace game {

class GameControllerCallBackMethods {
 public:
  virtual ~GameControllerCallBackMethods() = default;
  virtual void OnGameStart() = 0;
  // isStart: the instruction panel; otherwise a short message dialog.
  virtual void ShowInstuction(std::string instruction, game::MessegeType messegeType,
                              bool isStart) = 0;
  virtual void OnPassengerPickStart() = 0;
  virtual void OnPassengerPickEnd() = 0;
  virtual void OnPassengerDropStart() = 0;
  virtual void OnPassengerDropEnd() = 0;
};

}  // namespace game
