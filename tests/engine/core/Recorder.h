/*
 * Puts a component's name before each hook it receives and appends it to a journal that several
 * recorders can share, so one list shows their calls interleaved, as in "a:create".
 */
#pragma once
// A component that writes down every hook the engine calls on it, for order checks.

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  // The journal is borrowed and must outlive the component, whose destroy hook still writes to it.
  Recorder(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnPhysicsStep() override { Note("step"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationQuit() override { Note("quit"); }

  void Note(const std::string& what) { journal_->push_back(name_ + ":" + what); }

 private:
  Journal* journal_;
  std::string name_;
};

}  // namespace testing_support
