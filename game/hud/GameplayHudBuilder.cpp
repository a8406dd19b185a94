/*
 * Assembles the gameplay HUD in code as one tree of objects under a single root, and returns
 * pointers to its parts. Build fills in the assets, makes the root, the UIController, the sounds
 * and the driving panel, then hands them to the helpers bundled in Parts. Each helper creates its
 * objects and writes the references into the UIController, the GameplayHud or components of its
 * own, so the wiring is complete only after the last helper. Creation order is also drawing order:
 * what is made later lies above its earlier siblings.
 */
#include "game/hud/GameplayHudBuilder.h"

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopAnimator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/Dashboard.h"
#include "engine/vehicle/DrivingPanel.h"
#include "game/hud/BlinkingImage.h"
#include "game/hud/ControlSelectionGameplay.h"
#include "game/hud/ControlSelectorLook.h"
#include "game/hud/Fps_Script.h"
#include "game/hud/HudStyle.h"
#include "game/hud/LevelCompletePanel.h"
#include "game/hud/LoadingScreen.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/MessagePanel.h"
#include "game/hud/Petrol_Manager.h"
#include "game/hud/SOS.h"
#include "game/hud/SlowDownCue.h"
#include "game/hud/TargetEdgeArrow.h"
#include "game/hud/UIController.h"
#include "game/hud/UIFader.h"
#include "game/hud/horn_Ui.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"

namespace game {

namespace {

using engine::Vec2;
using engine::Vec4;

// Anchors are fractions of the parent, with x running right and y running up. Offsets from a top
// anchor are therefore negative to go down, and offsets from a right anchor negative to go left.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};

// A button calling `method` on `target` for as long as the target lives.
template <typename T>
std::function<void()> Call(T& target, void (T::*method)()) {
  // The Ref is copied into the closure and asked at each click, so a late click finds null and
  // does nothing; a captured reference would dangle.
  engine::Ref<T> ref(target);
  return [ref, method] {
    if (T* live = ref.Get()) (live->*method)();
  };
}

// A caption above a value, as the dashboard's readouts show them; returns the value text.
engine::Text& Readout(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                      const std::string& caption, Vec2 position, Vec2 size) {
  engine::UiRect& box = HudStyle::Place(scene, parent, name, kCentre, position, size);
  engine::Text& title = HudStyle::Label(scene, box.Object(), name + " Caption", caption, 22,
                                        engine::TextAnchor::UpperCenter, HudStyle::kMutedText);
  if (auto* rect = title.Object().GetComponent<engine::UiRect>())
    rect->Stretch(0.0f, 0.0f, 0.0f, 4.0f);
  // Caption and value share the box, one aligned to its top and one to its bottom. The box must
  // have room for both font sizes: 22 and 46 make 68, within the heights of 104 and 84 used below.
  engine::Text& value =
      HudStyle::Label(scene, box.Object(), name + " Text", "", 46, engine::TextAnchor::LowerCenter);
  return value;
}

// A dimmed full-screen panel with a framed card in the middle; returns the card.
engine::SceneObject& Modal(engine::Scene& scene, engine::SceneObject& parent,
                           const std::string& name, Vec2 size, engine::SceneObject*& panel) {
  engine::UiRect& cover = HudStyle::Fill(scene, parent, name);
  cover.Object().AddComponent<engine::Image>().Color(HudStyle::kDim);
  engine::UiRect& card =
      HudStyle::Place(scene, cover.Object(), name + " Card", kCentre, Vec2(0.0f), size);
  HudStyle::Frame(card, HudStyle::kPanel);
  cover.Object().SetActive(false);
  // Callers build into the returned card but keep this cover, because switching the cover switches
  // the dimmed background and the card together.
  panel = &cover.Object();
  return card.Object();
}

void Title(engine::Scene& scene, engine::SceneObject& card, const std::string& text, Vec4 colour,
           float height) {
  // The position is that of the strip's centre, hence half the height plus a margin of 18. A
  // height of 96 gives -66, the figure BuildMessagePanel writes out for its own strip.
  engine::UiRect& strip = HudStyle::Place(scene, card, "Title", Vec2(0.5f, 1.0f),
                                          Vec2(0.0f, -height * 0.5f - 18.0f), Vec2(0.0f, height));
  strip.AnchorMin(Vec2(0.0f, 1.0f));
  strip.AnchorMax(Vec2(1.0f, 1.0f));
  // With the anchors spread over the card's full width, the x size is added to that width. A card
  // 1000 wide gets a strip 964 wide, 18 in from each side.
  strip.SizeDelta(Vec2(-36.0f, height));
  HudStyle::Frame(strip, colour);
  HudStyle::Label(scene, strip.Object(), "Title Text", text, 48);
}

// What differs between the message panels. They are initialised by position, so the order of the
// fields matters to the callers; the size also sets the room for the message and the value.
struct PanelLook {
  const char* name;
  Vec2 position;
  Vec2 size;
  Vec4 accent;
};

// Builds one hidden panel with empty texts and hands each text, the button and the animator to its
// MessagePanel, so the component never has to search for them by name.
MessagePanel& BuildMessagePanel(engine::Scene& scene, engine::SceneObject& parent,
                                const PanelLook& look) {
  engine::UiRect& rect =
      HudStyle::Place(scene, parent, look.name, kCentre, look.position, look.size);
  engine::SceneObject& object = rect.Object();
  // The animator first, so that it is there when the panel pops in.
  auto& pop = object.AddComponent<engine::PopAnimator>();
  HudStyle::Frame(rect, HudStyle::kPanel);
  auto& panel = object.AddComponent<MessagePanel>();
  panel.animator = pop;

  // Title would not do here: it drops the label it makes, while the panel has to keep its title
  // text.
  engine::UiRect& strip =
      HudStyle::Place(scene, object, "Title", kTop, Vec2(0.0f, -66.0f), Vec2(0.0f, 96.0f));
  strip.AnchorMin(Vec2(0.0f, 1.0f));
  strip.AnchorMax(Vec2(1.0f, 1.0f));
  strip.SizeDelta(Vec2(-36.0f, 96.0f));
  HudStyle::Frame(strip, look.accent);
  panel._messgeTitleTextView = HudStyle::Label(scene, strip.Object(), "Title Text", "", 46);

  // The message area follows the panel's size: 900 by 520 gives about 810 by 177, and 720 by 420
  // gives about 630 by 143.
  engine::UiRect& body = HudStyle::Place(scene, object, "Message", kCentre, Vec2(0.0f, 10.0f),
                                         Vec2(look.size.x - 90.0f, look.size.y * 0.34f));
  engine::Text& message =
      HudStyle::Label(scene, body.Object(), "Message Text", "", 38,
                      engine::TextAnchor::MiddleCenter, HudStyle::kText, engine::FontStyle::Normal);
  message.Wrap(true);
  panel._messgeTextView = message;

  // Lowered in proportion to the panel's height: 93.6 below the centre for a height of 520, 75.6
  // for 420.
  engine::UiRect& value =
      HudStyle::Place(scene, object, "Value", kCentre, Vec2(0.0f, -look.size.y * 0.18f),
                      Vec2(look.size.x - 90.0f, 70.0f));
  panel._ValueTextView_ = HudStyle::Label(scene, value.Object(), "Value Text", "", 52,
                                          engine::TextAnchor::MiddleCenter, HudStyle::kAccent);

  engine::Button& button = HudStyle::MakeButton(
      scene, object, "Button", "", kBottom, Vec2(0.0f, 80.0f), Vec2(320.0f, 110.0f), HudStyle::kGo,
      Call(panel, &MessagePanel::ButtonClickEvent));
  panel._button = button;
  // MakeButton returns only the button, so the empty caption it made is fetched from the button's
  // children.
  panel._messgeBtnTextView = button.Object().GetComponentInChildren<engine::Text>(true);
  object.SetActive(false);
  return panel;
}

// Serves two uses. The engine start sound is an active object whose source is kept; the timer beep
// and the horn are inactive objects, kept as objects so that they can be switched on.
engine::AudioSource& Sound(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                           engine::AudioClipRef clip, engine::AudioSourceSettings settings,
                           bool active) {
  engine::SceneObject& object = scene.CreateObject(name, &parent);
  auto& source = object.AddComponent<engine::AudioSource>(std::move(clip), settings);
  object.SetActive(active);
  return source;
}

// What every part of the HUD is built into.
struct Parts {
  engine::Scene& scene;
  engine::SceneObject& root;
  engine::SceneObject& drive;  // the driving panel
  UIController& ui;
  // Refers to the local result in Build. Helpers fill it through this reference even though they
  // take Parts as const, and a Parts must not outlive that call.
  GameplayHud& hud;
  const GameplayHudAssets& assets;
};

// The dashboard: time and distance at the top, the cash target below, the speed gauge
// between the thumbs.
void BuildDashboard(const Parts& parts) {
  // The names are bound by position, not by name. A field added to Parts or moved within it has to
  // be followed in every helper that unpacks it. The attribute is there because no helper needs
  // all of them.
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  engine::UiRect& topBar =
      HudStyle::Place(scene, drive, "Top Bar", kTop, Vec2(0.0f, -80.0f), Vec2(620.0f, 124.0f));
  HudStyle::Frame(topBar, HudStyle::kPanel);
  // Two boxes 280 wide at -150 and 150 span -290 to -10 and 10 to 290, which leaves 20 between
  // them and fits the bar's 620.
  ui._timerView =
      Readout(scene, topBar.Object(), "Timer", "TIME", Vec2(-150.0f, 0.0f), Vec2(280.0f, 104.0f));
  ui._distanceView = Readout(scene, topBar.Object(), "Distance", "DISTANCE", Vec2(150.0f, 0.0f),
                             Vec2(280.0f, 104.0f));

  engine::UiRect& cash =
      HudStyle::Place(scene, drive, "Cash Target", kTop, Vec2(0.0f, -210.0f), Vec2(620.0f, 96.0f));
  HudStyle::Frame(cash, HudStyle::kPanelLight);
  ui._targetCashView =
      Readout(scene, cash.Object(), "Target", "TARGET", Vec2(-150.0f, 0.0f), Vec2(280.0f, 84.0f));
  ui._earnedCashView =
      Readout(scene, cash.Object(), "Earned", "EARNED", Vec2(150.0f, 0.0f), Vec2(280.0f, 84.0f));
  // The controller gets the strip's object as well as its two value texts, so the frame and both
  // readouts can be switched together. It starts hidden.
  ui._targetCashObject = cash.Object();
  cash.Object().SetActive(false);

  engine::UiRect& gauge =
      HudStyle::Place(scene, drive, "Speedometer", kBottom, Vec2(0.0f, 165.0f), Vec2(290.0f));
  HudStyle::Disc(gauge, HudStyle::kPanel);
  // A faint full ring with the same sprite as the fill above it, so the part not yet filled stays
  // visible.
  engine::UiRect& track = HudStyle::Fill(scene, gauge.Object(), "Gauge Track");
  auto& trackImage = track.Object().AddComponent<engine::Image>();
  trackImage.Sprite(HudStyle::RingSprite());
  trackImage.Color(Vec4(1.0f, 1.0f, 1.0f, 0.12f));
  engine::UiRect& needle = HudStyle::Fill(scene, gauge.Object(), "Gauge Fill");
  auto& fill = needle.Object().AddComponent<engine::Image>();
  fill.Sprite(HudStyle::RingSprite());
  // FillAmount has an effect only on a filled image. The ring is swept from the bottom and starts
  // empty, matching the label's first text.
  fill.Type(engine::ImageType::Filled);
  fill.Method(engine::FillMethod::Radial360);
  fill.Origin(static_cast<std::int32_t>(engine::FillOrigin::Bottom));
  fill.FillAmount(0.0f);
  fill.Color(HudStyle::kAccent);
  ui._speedoImageView = fill;
  ui._speedoView = HudStyle::Label(scene, gauge.Object(), "Speed Text", "0 KMH", 44);

  // Only a frame is drawn here, and the rect itself is handed out. A square of 350 centred 205
  // from the left and top edges leaves a margin of 30 on both sides.
  hud.minimapArea =
      &HudStyle::Place(scene, drive, "Minimap Area", kTopLeft, Vec2(205.0f, -205.0f), Vec2(350.0f));
  auto& minimapFrame = hud.minimapArea->Object().AddComponent<engine::Image>();
  minimapFrame.Sprite(HudStyle::OutlineSprite());
  minimapFrame.Type(engine::ImageType::Sliced);
  minimapFrame.Color(Vec4(1.0f, 1.0f, 1.0f, 0.35f));
  // The frame is decoration, so touches pass through it to what lies beneath.
  minimapFrame.RaycastTarget(false);
}

// The edge arrow to an off-screen target: a full-screen area made before every other part
// of the driving panel, so the arrow lies beneath them all.
void BuildEdgeArrow(engine::Scene& scene, engine::SceneObject& drive, GameplayHud& hud) {
  engine::UiRect& area = HudStyle::Fill(scene, drive, "Target Arrow Area");
  engine::UiRect& arrow =
      HudStyle::Place(scene, area.Object(), "Target Arrow", Vec2(0.5f), Vec2(0.0f), Vec2(120.0f));
  auto& image = arrow.Object().AddComponent<engine::Image>();
  image.Sprite(HudStyle::ArrowSprite());
  image.Color(HudStyle::kAccent);
  image.RaycastTarget(false);
  // Only the arrow is hidden. TargetEdgeArrow sits on the area, which stays active, so hiding the
  // arrow does not stop the component.
  arrow.Object().SetActive(false);
  auto& edge = area.Object().AddComponent<TargetEdgeArrow>();
  edge._area = area;
  edge._arrow = arrow;
  hud.edgeArrow = &edge;
}

// "SLOW DOWN" under the dashboard, in the danger colour, while the bus nears the bay too fast.
void BuildSlowDownCue(const Parts& parts) {
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  engine::UiRect& panel =
      HudStyle::Place(scene, drive, "Slow Down", kTop, Vec2(0.0f, -330.0f), Vec2(520.0f, 110.0f));
  HudStyle::Frame(panel, HudStyle::kDanger);
  HudStyle::Label(scene, panel.Object(), "Slow Down Text", SlowDownCue::kText, 60);
  panel.Object().SetActive(false);
  // Placed on the driving panel and not on the hidden cue, so it still runs while the cue is off.
  // It goes quiet together with the driving panel.
  auto& cue = drive.AddComponent<SlowDownCue>();
  // The same two shared floats the controller was given in Build, so the cue and the dashboard
  // work from the same distance and speed.
  cue._distance = assets.distance;
  cue._speed = assets.speed;
  cue._cue = panel.Object();
  hud.slowDown = &cue;
}

void BuildControlSelector(const Parts& parts) {
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  // Control selector: a round button that opens a row of three choices.
  engine::SceneObject& selector = HudStyle::Fill(scene, drive, "Control Selector").Object();
  // One animator for two components: ControlSelectionGameplay plays clips on it and
  // ControlSelectorLook reads which clip is current. Given different animators, the row would
  // never follow the button.
  auto& clips = selector.AddComponent<engine::Animator>();
  auto& controls = selector.AddComponent<ControlSelectionGameplay>();
  hud.controls = &controls;
  controls.Anim = clips;
  controls._prefVariables = assets.prefs;
  // Stands to the left of the pause button, which has the same size and height. They span -292 to
  // -168 and -147 to -23 from the right edge, so there are 21 between them.
  hud.controlsButton = &HudStyle::MakeButton(
      scene, selector, "Controls Button", "CTRL", kTopRight, Vec2(-230.0f, -85.0f), Vec2(124.0f),
      HudStyle::kPanelLight, Call(controls, &ControlSelectionGameplay::PlayAnim), true);
  engine::UiRect& row = HudStyle::Place(scene, selector, "Control Choices", kTopRight,
                                        Vec2(-330.0f, -225.0f), Vec2(560.0f, 130.0f));
  HudStyle::Frame(row, HudStyle::kPanel);
  // Makes one choice of the row and binds it to its handler. Widths of 165 at -180, 0 and 180
  // leave gaps of 15 and span 525 of the row's 560.
  const auto choice = [&](const char* name, const char* caption, float x,
                          void (ControlSelectionGameplay::*pick)()) {
    // parts.scene, not the binding: clang 14 cannot capture a structured binding.
    engine::Button& button =
        HudStyle::MakeButton(parts.scene, row.Object(), name, caption, kCentre, Vec2(x, 0.0f),
                             Vec2(165.0f, 100.0f), HudStyle::kAccent, Call(controls, pick));
    // All three start with the unselected picture; ShowSprite sets the chosen one when
    // SetGameControls first runs.
    if (auto* face = button.Object().GetComponent<engine::Image>())
      face->Sprite(HudStyle::OutlineSprite());
    return engine::Ref<engine::Button>(button);
  };
  controls.ArrowButton =
      choice("Arrow Button", "ARROWS", -180.0f, &ControlSelectionGameplay::ArrowButtonFunc);
  controls.TiltButton =
      choice("Tilt Button", "TILT", 0.0f, &ControlSelectionGameplay::TiltButtonFunc);
  controls.SteerButton =
      choice("Steer Button", "WHEEL", 180.0f, &ControlSelectionGameplay::SteerButtonFunc);
  // The order matters: ShowSprite takes element 0 for an unselected button and element 1 for the
  // selected one. All three buttons share this pair.
  controls.ControlsButton = {HudStyle::OutlineSprite(), HudStyle::RoundedSprite()};
  controls.ControlsTilt = controls.ControlsButton;
  controls.ControlsSteer = controls.ControlsButton;
  // Added to the selector, not to the row it switches: on the row it would be hidden with it and
  // could not bring it back.
  auto& look = selector.AddComponent<ControlSelectorLook>();
  look.animator = clips;
  look.choices = row.Object();
  row.Object().SetActive(false);
}

void BuildFuel(const Parts& parts) {
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  // Fuel gauge and its warning.
  // Fuel under the minimap, clear of the pedals and the gear lever.
  engine::UiRect& tank =
      HudStyle::Place(scene, drive, "Fuel", kTopLeft, Vec2(205.0f, -430.0f), Vec2(350.0f, 70.0f));
  HudStyle::Frame(tank, HudStyle::kPanel);
  auto& fuel = tank.Object().AddComponent<Petrol_Manager>();
  hud.fuel = &fuel;
  engine::Text& fuelCaption = HudStyle::Label(scene, tank.Object(), "Fuel Caption", "FUEL", 26,
                                              engine::TextAnchor::MiddleLeft, HudStyle::kMutedText);
  if (auto* rect = fuelCaption.Object().GetComponent<engine::UiRect>())
    rect->Stretch(24.0f, 0.0f, 0.0f, 0.0f);
  // Anchored to the tank's right edge, the bar spans 235 to 15 from it, which leaves the first 115
  // of the tank's 350 for the caption.
  engine::UiRect& bar = HudStyle::Place(scene, tank.Object(), "Fuel Bar", Vec2(1.0f, 0.5f),
                                        Vec2(-125.0f, 0.0f), Vec2(220.0f, 30.0f));
  HudStyle::Frame(bar, Vec4(1.0f, 1.0f, 1.0f, 0.12f));
  engine::UiRect& level = HudStyle::Fill(scene, bar.Object(), "Fuel Level");
  auto& levelImage = level.Object().AddComponent<engine::Image>();
  levelImage.Type(engine::ImageType::Filled);
  levelImage.Method(engine::FillMethod::Horizontal);
  levelImage.Color(HudStyle::kGo);
  fuel.FillImage = levelImage;
  // Last in the column at the left. Downwards from the top, the minimap ends at 380, the tank runs
  // from 395 to 465 and this from 475 to 535, so a change of one height means moving those below
  // it.
  engine::UiRect& warning = HudStyle::Place(scene, drive, "Low Fuel Alert", kTopLeft,
                                            Vec2(205.0f, -505.0f), Vec2(350.0f, 60.0f));
  HudStyle::Frame(warning, HudStyle::kDanger);
  // BlinkingImage acts on the image of its own object, so the text, which sits on a child, stays
  // steady.
  warning.Object().AddComponent<BlinkingImage>();
  HudStyle::Label(scene, warning.Object(), "Low Fuel Text", "LOW FUEL", 30);
  fuel.low_fuel_alert = warning.Object();
  // The pedal belongs to the driving panel and is found by its object name. If that name changes,
  // fuel.accel silently stays unset.
  if (engine::SceneObject* pedal = hud.driving->Object().FindChild("Accelerator")) {
    fuel.accel = pedal->GetComponent<engine::Selectable>();
  }
}

void BuildBusHelpers(const Parts& parts) {
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  // Recovery and horn, by the right thumb. Their buttons go with the driving panel, which
  // every stop hides; the components and the horn's sound stay on the HUD's root, as hiding
  // an object stops its components' routines: the 10 s lock and the 0.2 s horn run on.
  engine::SceneObject& helpers = scene.CreateObject("Bus Helpers", &root);
  engine::SceneObject& buttons = HudStyle::Fill(scene, drive, "Bus Helper Buttons").Object();
  auto& sos = helpers.AddComponent<SOS>();
  hud.sos = &sos;
  hud.sosButton = &HudStyle::MakeButton(scene, buttons, "SOS Button", "SOS", kBottomRight,
                                        Vec2(-410.0f, 630.0f), Vec2(140.0f), HudStyle::kDanger,
                                        Call(sos, &SOS::respwan), true);
  sos.SOS_BUTTON = hud.sosButton;
  // From the bottom edge y counts upwards: the button takes 560 to 700 and the hint 713 to 777,
  // just above it.
  engine::UiRect& hint = HudStyle::Place(scene, buttons, "SOS Hint", kBottomRight,
                                         Vec2(-470.0f, 745.0f), Vec2(600.0f, 64.0f));
  HudStyle::Frame(hint, HudStyle::kPanel);
  HudStyle::Label(scene, hint.Object(), "SOS Hint Text", SOS::kHintText, 30);
  hint.Object().AddComponent<BlinkingImage>();
  sos.Hint(&hint.Object());
  auto& horn = helpers.AddComponent<horn_Ui>();
  hud.horn = &horn;
  hud.hornButton = &HudStyle::MakeButton(scene, buttons, "Horn Button", "HORN", kBottomRight,
                                         Vec2(-650.0f, 170.0f), Vec2(160.0f), HudStyle::kInfo,
                                         Call(horn, &horn_Ui::Clicked_Horn), true);
  horn.audio_horn =
      Sound(scene, helpers, "Horn Sound", engine::SoundSynth::Horn(), {}, false).Object();
}

// Built under the root and not under the driving panel, so hiding the driving panel does not take
// the slider away.
void BuildStaySlider(const Parts& parts) {
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  // Stay slider, filled by the director while the bus holds still in a bay.
  engine::UiRect& stay =
      HudStyle::Place(scene, root, "Stay Slider", kTop, Vec2(0.0f, -340.0f), Vec2(700.0f, 56.0f));
  HudStyle::Frame(stay, HudStyle::kPanel);
  engine::UiRect& stayTrack = HudStyle::Fill(scene, stay.Object(), "Track");
  // An inset of 12 on every side leaves a track of 676 by 32 in the 700 by 56 frame. The fill is
  // the track's child, so a full slider still keeps this border.
  stayTrack.Stretch(12.0f, 12.0f, 12.0f, 12.0f);
  engine::UiRect& stayFill = HudStyle::Fill(scene, stayTrack.Object(), "Fill");
  HudStyle::Frame(stayFill, HudStyle::kGo);
  auto& slider = stay.Object().AddComponent<engine::Slider>();
  slider.FillRect(&stayFill);
  // The value runs up to 2.9 and not to 1, so whoever writes it must use that range: with a
  // minimum of 0, a value of 1.45 is half full.
  slider.MaxValue(2.9f);
  // It only displays progress; the player must not be able to drag it.
  slider.Interactable(false);
  engine::UiRect& stayCaption = HudStyle::Place(scene, stay.Object(), "Caption", kTop,
                                                Vec2(0.0f, 36.0f), Vec2(700.0f, 50.0f));
  HudStyle::Label(scene, stayCaption.Object(), "Caption Text", "HOLD STILL", 32);
  ui._busStaySlider = slider;
  stay.Object().SetActive(false);
}

void BuildInstructionPanel(const Parts& parts) {
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  // Instruction panel: its first text is the instruction.
  engine::SceneObject* instruction = nullptr;
  engine::SceneObject& instructionCard =
      Modal(scene, root, "Instruction Panel", Vec2(1000.0f, 560.0f), instruction);
  engine::UiRect& instructionBody = HudStyle::Place(scene, instructionCard, "Instruction", kCentre,
                                                    Vec2(0.0f, 20.0f), Vec2(880.0f, 260.0f));
  HudStyle::Label(scene, instructionBody.Object(), "Instruction Text", "", 40,
                  engine::TextAnchor::MiddleCenter, HudStyle::kText, engine::FontStyle::Normal)
      .Wrap(true);
  // Made after the instruction on purpose. The title's label is a text too, and placed earlier in
  // the card it would become the first one.
  Title(scene, instructionCard, "INSTRUCTION", HudStyle::kInfo, 96.0f);
  hud.instructionButton = &HudStyle::MakeButton(
      scene, instructionCard, "Instruction Button", "OK", kBottom, Vec2(0.0f, 80.0f),
      Vec2(320.0f, 110.0f), HudStyle::kGo, Call(ui, &UIController::HideInstrucitonPanel));
  ui._instructionPanel = instruction;
}

void BuildMessageDialog(const Parts& parts) {
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  // The three message panels.
  engine::SceneObject& dialogObject = HudStyle::Fill(scene, root, "Message Dialog").Object();
  // The dialog's object stays active and only the panels inside it start hidden, so showing a
  // panel does not depend on first switching on its parent.
  auto& dialog = dialogObject.AddComponent<MessageDialogGamePlay>();
  hud.dialog = &dialog;
  ui._messageDialogGame = dialog;
  hud.pickPanel =
      &BuildMessagePanel(scene, dialogObject,
                         {"Pick Panel", Vec2(0.0f, 40.0f), Vec2(900.0f, 520.0f), HudStyle::kInfo});
  hud.dropPanel = &BuildMessagePanel(
      scene, dialogObject, {"Drop Panel", Vec2(0.0f, 40.0f), Vec2(900.0f, 520.0f), HudStyle::kGo});
  hud.cashPanel = &BuildMessagePanel(
      scene, dialogObject,
      {"Cash Panel", Vec2(0.0f, 120.0f), Vec2(720.0f, 420.0f), HudStyle::kAccent});
  // The panels are handed on twice: to callers of Build through the GameplayHud, and here to the
  // dialog, which the controller reaches them by.
  dialog._pickPanel = hud.pickPanel;
  dialog._dropPanel = hud.dropPanel;
  dialog._cashPanel = hud.cashPanel;
}

void BuildEndPanels(const Parts& parts) {
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  // Pause, failed and level-complete panels.
  engine::SceneObject* pause = nullptr;
  engine::SceneObject& pauseCard = Modal(scene, root, "Pause Panel", Vec2(700.0f, 620.0f), pause);
  Title(scene, pauseCard, "PAUSED", HudStyle::kInfo, 96.0f);
  // The three buttons are 135 apart and 110 high, which leaves gaps of 25. The lowest ends 265
  // below the centre, inside the card's half height of 310.
  hud.resumeButton = &HudStyle::MakeButton(scene, pauseCard, "Resume Button", "RESUME", kCentre,
                                           Vec2(0.0f, 60.0f), Vec2(420.0f, 110.0f), HudStyle::kGo,
                                           Call(ui, &UIController::Btn_Resume));
  hud.pauseRestartButton = &HudStyle::MakeButton(
      scene, pauseCard, "Restart Button", "RESTART", kCentre, Vec2(0.0f, -75.0f),
      Vec2(420.0f, 110.0f), HudStyle::kInfo, Call(ui, &UIController::Btn_Restart));
  hud.pauseHomeButton = &HudStyle::MakeButton(scene, pauseCard, "Home Button", "HOME", kCentre,
                                              Vec2(0.0f, -210.0f), Vec2(420.0f, 110.0f),
                                              HudStyle::kDanger, Call(ui, &UIController::btn_Home));
  ui._pausePanel = pause;
  // The frame-time readout, off until a player asks for it: F3, or the pause panel's button.
  Fps_Script& frameTime = root.AddComponent<Fps_Script>();
  frameTime.Enabled(false);
  hud.frameTime = &frameTime;
  // Readout and toggle sit on the root and not on the pause panel, so the key works while that
  // panel is closed and the readout stays up after it closes.
  auto& frameTimeToggle = root.AddComponent<FrameTimeToggle>();
  frameTimeToggle.readout = frameTime;
  hud.frameTimeButton = &HudStyle::MakeButton(
      scene, pauseCard, "Frame Time Button", "FPS", Vec2(1.0f, 0.0f), Vec2(-70.0f, 60.0f),
      Vec2(110.0f, 70.0f), HudStyle::kPanelLight, Call(frameTimeToggle, &FrameTimeToggle::Flip));

  engine::SceneObject* failed = nullptr;
  engine::SceneObject& failedCard =
      Modal(scene, root, "Failed Panel", Vec2(760.0f, 560.0f), failed);
  Title(scene, failedCard, "LEVEL FAILED", HudStyle::kDanger, 96.0f);
  engine::UiRect& failedNote =
      HudStyle::Place(scene, failedCard, "Reason", kCentre, Vec2(0.0f, 60.0f), Vec2(640.0f, 80.0f));
  HudStyle::Label(scene, failedNote.Object(), "Reason Text", "Time is up!", 40,
                  engine::TextAnchor::MiddleCenter, HudStyle::kMutedText);
  // The pair is placed evenly about the middle: 300 wide at -170 and 170 spans -320 to -20 and 20
  // to 320, inside the card's 760.
  hud.failedRestartButton = &HudStyle::MakeButton(
      scene, failedCard, "Restart Button", "RESTART", kBottom, Vec2(-170.0f, 90.0f),
      Vec2(300.0f, 110.0f), HudStyle::kGo, Call(ui, &UIController::Btn_Restart));
  hud.failedHomeButton = &HudStyle::MakeButton(
      scene, failedCard, "Home Button", "HOME", kBottom, Vec2(170.0f, 90.0f), Vec2(300.0f, 110.0f),
      HudStyle::kDanger, Call(ui, &UIController::btn_Home));
  ui._failedPanel = failed;

  engine::SceneObject* complete = nullptr;
  engine::SceneObject& completeCard =
      Modal(scene, root, "Level Complete Panel", Vec2(760.0f, 600.0f), complete);
  Title(scene, completeCard, "LEVEL COMPLETE", HudStyle::kGo, 96.0f);
  engine::UiRect& reward = HudStyle::Place(scene, completeCard, "Level Cash", kCentre,
                                           Vec2(0.0f, 50.0f), Vec2(640.0f, 110.0f));
  // Goes on the cover, the object that is switched on and off, so the component becomes active
  // together with the panel. The text it is given lies deeper, on the card.
  auto& completePanel = complete->AddComponent<game::LevelCompletePanel>();
  completePanel._levelCash = HudStyle::Label(scene, reward.Object(), "Level Cash Text", "", 72,
                                             engine::TextAnchor::MiddleCenter, HudStyle::kAccent);
  hud.nextLevelButton = &HudStyle::MakeButton(
      scene, completeCard, "Next Button", "NEXT", kBottom, Vec2(-170.0f, 90.0f),
      Vec2(300.0f, 110.0f), HudStyle::kGo, Call(ui, &UIController::btn_nextLevel));
  hud.completeHomeButton = &HudStyle::MakeButton(
      scene, completeCard, "Home Button", "HOME", kBottom, Vec2(170.0f, 90.0f),
      Vec2(300.0f, 110.0f), HudStyle::kInfo, Call(ui, &UIController::btn_Home));
  ui._levelCompletePanel = complete;
}

// Has to run last, so that both covers lie above everything else on the root, the end panels
// included. The fader is made second and lies above the loading canvas.
void BuildOverlays(const Parts& parts) {
  [[maybe_unused]] auto& [scene, root, drive, ui, hud, assets] = parts;
  // Loading overlay while the scene is left, and the cover the director lifts at the start.
  engine::UiRect& loading = HudStyle::Fill(scene, root, "Loading Canvas");
  loading.Object().AddComponent<engine::Image>().Color(Vec4(0.03f, 0.05f, 0.08f, 1.0f));
  HudStyle::Label(scene, loading.Object(), "Loading Text", "LOADING...", 64,
                  engine::TextAnchor::MiddleCenter, HudStyle::kAccent);
  // Hidden until it is needed, unlike the start cover below, which is left active so that it
  // already covers the scene when it opens.
  loading.Object().SetActive(false);
  ui._loadingCanvas = loading.Object();

  // The cover is the loading screen the menu showed, its bar full: the scene opens on the
  // picture the player was looking at, not on a black one, and fades into the game.
  const LoadingScreen cover = LoadingScreen::Build(scene, root, "Screen Fader");
  cover.bar->FillAmount(1.0f);
  auto& fader = cover.panel->Object().AddComponent<UIFader>();
  fader._fadeImage = cover.background;
  cover.panel->Object().AddComponent<CoverContents>().cover = cover.background;
  hud.fader = &fader;
}

}  // namespace

GameplayHud GameplayHudBuilder::Build(engine::Scene& scene, GameplayHudAssets assets) {
  // An asset left null gets its default: a shared float found by its name, or the process-wide
  // instance. This comes before everything else because the pointers are copied from here on, and
  // the speed is later written through without a check. The struct is taken by value, so the
  // caller's copy does not change.
  if (assets.timer == nullptr) assets.timer = &SharedFloat::Asset("MissionTimeLeft");
  if (assets.distance == nullptr) assets.distance = &SharedFloat::Asset("DistanceToTarget");
  if (assets.speed == nullptr) assets.speed = &SharedFloat::Asset("BusSpeed");
  if (assets.globals == nullptr) assets.globals = &SharedGlobalVariables::Instance();
  if (assets.prefs == nullptr) assets.prefs = &SharedPref::Instance();

  // Stays in scope until Build returns, so it spans the creation of every object below.
  engine::Scene::BuildBatch batch(scene);
  GameplayHud hud;
  engine::SceneObject& root = scene.CreateObject("Gameplay HUD");
  root.AddComponent<engine::UiRect>().Stretch();
  hud.canvas = &root.AddComponent<engine::Canvas>();
  UIController& ui = root.AddComponent<UIController>();
  hud.display = &ui;
  ui._timer = assets.timer;
  ui._distanceCovered = assets.distance;
  ui._SpeedoMeter_ = assets.speed;
  ui._gameVariables = assets.globals;
  // The dashboard keeps the lambda after this call, when assets is gone, so the pointer itself is
  // captured; the float must outlive the dashboard. Each speed goes into the float that the
  // controller and the slow-down cue were given.
  SharedFloat* speed = assets.speed;
  root.AddComponent<engine::Dashboard>().SpeedSink([speed](float kmh) { speed->Value(kmh); });

  engine::AudioSourceSettings oneShot;
  // The object is active from the start, so without this the sound would play at once.
  oneShot.playOnAwake = false;
  ui.engineAudioSource =
      Sound(scene, root, "Engine Start Sound", engine::SoundSynth::EngineHum(), oneShot, true);
  engine::AudioSourceSettings looped;
  // The opposite arrangement: playOnAwake keeps its default and the object starts switched off,
  // which is what holds the beep back.
  looped.loop = true;
  ui._timerBeep =
      Sound(scene, root, "Timer Beep", engine::SoundSynth::CountdownBeep(), looped, false).Object();

  // Driving panel: the controls and the dashboard, hidden while passengers walk.
  engine::SceneObject& drive = HudStyle::Fill(scene, root, "Game Play Panel").Object();
  ui._gamePlayPanel = drive;
  BuildEdgeArrow(scene, drive, hud);
  // Must come before the helpers, as BuildFuel searches this panel for the pedal. It also puts the
  // driving controls beneath the dashboard parts, which are added to the same parent later.
  hud.driving = &engine::DrivingPanel::Build(scene, drive);

  const Parts parts{scene, root, drive, ui, hud, assets};
  BuildDashboard(parts);
  BuildSlowDownCue(parts);
  BuildControlSelector(parts);
  BuildFuel(parts);
  BuildBusHelpers(parts);
  drive.SetActive(true);

  // Pausing stays possible while passengers walk and the driving panel is away.
  hud.pauseButton = &HudStyle::MakeButton(scene, root, "Pause Button", "II", kTopRight,
                                          Vec2(-85.0f, -85.0f), Vec2(124.0f), HudStyle::kPanelLight,
                                          Call(ui, &UIController::PausePanel), true);

  // From here on the parts are added to the root after the pause button, so the dimmed covers of
  // the panels lie over it and over the driving panel.
  BuildStaySlider(parts);
  BuildInstructionPanel(parts);
  BuildMessageDialog(parts);
  BuildEndPanels(parts);
  BuildOverlays(parts);
  // The pointers in it refer to objects and components that live in the scene, so they are good
  // only as long as those do.
  return hud;
}

}  // namespace game
