/*
 * Builds a street scene and an interface panel from code and wires them together with listeners.
 * BuildDemoScene runs BuildWorld first, which makes the camera with its DemoControls, then
 * BuildPanel, and last hands the panel to the controls. Both builders fill one DemoObjects, whose
 * plain pointers refer to things the scene holds. Listeners and controls run long after the
 * builders have returned, so they keep a Ref to what they touch and check it for null before use.
 */
#include "app/DemoScene.h"

#include <array>
#include <memory>
#include <vector>

#include "app/SceneShapes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Core.h"
#include "engine/platform/Input.h"
#include "engine/render/BusModel.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PassengerModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Shared by the route line and the slider's fill, so the two match; kAccent likewise colours both
// the button and the gauge.
constexpr Vec4 kRouteGreen{0.1f, 0.85f, 0.2f, 1.0f};
constexpr Vec4 kPanelColor{0.08f, 0.1f, 0.16f, 0.85f};
constexpr Vec4 kAccent{1.0f, 0.62f, 0.1f, 1.0f};

// Turns the view around the bus with the arrow keys; the back key hides the panel, and
// with the panel hidden it leaves; H sounds the horn.
class DemoControls : public engine::Component {
 public:
  void Panel(engine::SceneObject* panel) { panel_ = panel; }
  void Horn(engine::AudioSource* horn) { horn_ = horn; }

  void OnUpdate() override {
    const engine::Input& input = engine::Input::Current();
    // Unscaled time, so the view turns at the same rate whatever the game's time scale is.
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    // With the axis at 1 this is 60 degrees a second, a full circle in 6 s.
    yaw_ += input.GetAxis("Horizontal") * 60.0f * dt;
    // Rises or sinks 6 units a second and stays between 2 and 30: from the starting 9, the top is
    // reached after 3.5 s.
    height_ = glm::clamp(height_ + input.GetAxis("Vertical") * 6.0f * dt, 2.0f, 30.0f);
    Place();
    if (input.GetKeyDown(engine::KeyCode::H) && horn_) horn_->Play();
    if (input.BackKeyDown()) {
      // A panel that no longer exists counts as hidden, so the back key quits instead of doing
      // nothing.
      engine::SceneObject* panel = panel_.Get();
      if (panel != nullptr && panel->ActiveSelf()) {
        panel->SetActive(false);
      } else {
        GetEngine().Quit();
      }
    }
  }

  // Puts the camera on a circle of radius 22 around the focus and turns it to look there. Height
  // is added on top of the radius, so a higher camera is also farther away. The starting yaw 25
  // and height 9 give an offset of about (9.3, 9, -19.9), hence a position near (9.3, 10.5,
  // -15.9).
  void Place() {
    const float radians = glm::radians(yaw_);
    const Vec3 focus(0.0f, 1.5f, 4.0f);
    const Vec3 offset(std::sin(radians) * 22.0f, height_, -std::cos(radians) * 22.0f);
    GetTransform().Position(focus + offset);
    GetTransform().LookAt(focus);
  }

 private:
  engine::Ref<engine::SceneObject> panel_;
  engine::Ref<engine::AudioSource> horn_;
  float yaw_ = 25.0f;
  float height_ = 9.0f;
};

void BuildWorld(engine::Scene& scene, DemoObjects& built) {
  engine::SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().EulerAngles(Vec3(50.0f, 30.0f, 0.0f));
  auto& light = sun.AddComponent<engine::Light>();
  light.Fog(true);
  light.FogStart(120.0f);
  light.FogEnd(400.0f);

  // One material serves the ground and all the boxes; their colours are given per object, so
  // changing this material changes them all.
  auto lit = std::make_shared<engine::Material>("Lit");
  engine::SceneObject& ground = scene.CreateObject("Ground");
  ground.GetTransform().LocalScale(Vec3(400.0f, 1.0f, 400.0f));
  auto& groundRenderer = ground.AddComponent<engine::MeshRenderer>();
  groundRenderer.SharedMesh(engine::MeshFactory::UnitPlane());
  groundRenderer.SharedMaterial(lit);
  groundRenderer.InstanceColor(Vec4(0.36f, 0.55f, 0.3f, 1.0f));
  // Positions are box centres: a road 0.04 high centred at 0.02 stands on the ground with its top
  // at 0.04. The kerb reaches from x = 4.5, the road's edge, to 7.5, and its top at 0.24 is the
  // height the passenger is placed at below.
  AddBox(scene, "Road", Vec3(0.0f, 0.02f, 0.0f), Vec3(9.0f, 0.04f, 400.0f),
         Vec4(0.25f, 0.26f, 0.28f, 1.0f), lit);
  AddBox(scene, "Kerb", Vec3(6.0f, 0.12f, 0.0f), Vec3(3.0f, 0.24f, 400.0f),
         Vec4(0.7f, 0.7f, 0.68f, 1.0f), lit);

  // A street of buildings on both sides.
  const std::array<Vec4, 4> walls{Vec4(0.85f, 0.78f, 0.66f, 1.0f), Vec4(0.62f, 0.66f, 0.74f, 1.0f),
                                  Vec4(0.78f, 0.52f, 0.42f, 1.0f), Vec4(0.9f, 0.9f, 0.86f, 1.0f)};
  // Even numbers stand at x = 18 and odd ones at -18, with z going from -60 to 94 in steps of 14,
  // so neighbours on one side are 28 apart and 11 deep.
  for (int i = 0; i < 12; ++i) {
    const float z = -60.0f + static_cast<float>(i) * 14.0f;
    // The remainder runs 0, 2, 4, 1, 3 and repeats, giving heights 8, 16, 24, 12, 20: varied, yet
    // the same in every run.
    const float height = 8.0f + static_cast<float>((i * 7) % 5) * 4.0f;
    const auto side = static_cast<float>(i % 2 == 0 ? 1 : -1);
    AddBox(scene, "Building", Vec3(side * 18.0f, height * 0.5f, z), Vec3(10.0f, height, 11.0f),
           walls[static_cast<std::size_t>(i) % walls.size()], lit);
  }

  engine::SceneObject& bus = scene.CreateObject("Bus");
  bus.GetTransform().Position(Vec3(1.5f, 0.0f, 6.0f));
  engine::BusModel::Build(bus);

  engine::SceneObject& passenger = scene.CreateObject("Passenger");
  passenger.GetTransform().Position(Vec3(6.0f, 0.24f, 2.0f));
  passenger.GetTransform().EulerAngles(Vec3(0.0f, -90.0f, 0.0f));
  engine::PassengerModel::Build(passenger, engine::PassengerLook{});

  // The route line, as the game draws it: wide, flat on the road, one shared green.
  engine::SceneObject& route = scene.CreateObject("Route Line");
  auto& line = route.AddComponent<engine::LineRenderer>();
  auto green = std::make_shared<engine::Material>("Route", Vec4(1.0f), engine::Shading::Unlit);
  green->SetColor(engine::Material::kMainColor, kRouteGreen);
  line.SharedMaterial(green);
  line.StartWidth(1.6f);
  line.EndWidth(1.6f);
  // Kept at y = 0.1, above the road's top at 0.04, so the road does not cover the line, and at x =
  // -1.5, the other half of the road from the bus.
  const std::vector<Vec3> points{Vec3(-1.5f, 0.1f, -40.0f), Vec3(-1.5f, 0.1f, -6.0f),
                                 Vec3(-1.5f, 0.1f, 20.0f), Vec3(-1.5f, 0.1f, 60.0f)};
  line.SetPositions(points);
  built.routeLine = &line;

  engine::SceneObject& horn = scene.CreateObject("Horn");
  // Silent on load; the H key in DemoControls is what plays it.
  auto& hornSource = horn.AddComponent<engine::AudioSource>(
      engine::SoundSynth::Horn(), engine::AudioSourceSettings{.playOnAwake = false});

  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.ClearFlags(engine::CameraClearFlags::Skybox);
  built.camera = &camera;
  auto& controls = cameraObject.AddComponent<DemoControls>();
  controls.Horn(&hornSource);
  // Places the camera now, so it has its proper view before the first OnUpdate.
  controls.Place();
}

// Makes a rect under the parent. The anchor is a fraction of the parent, with (0, 1) the top left
// corner, and the position is the offset from that point, so rects hung from the top take a
// negative y.
engine::UiRect& Child(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                      Vec2 anchor, Vec2 position, Vec2 size) {
  engine::UiRect& rect = engine::UiRect::Create(scene, &parent, name);
  rect.Anchor(anchor);
  rect.AnchoredPosition(position);
  rect.SizeDelta(size);
  return rect;
}

void BuildPanel(engine::Scene& scene, DemoObjects& built) {
  engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<engine::Canvas>();

  // Measured from the rect's middle, 300 - 260 and 250 - 210 both leave a margin of 40 to the left
  // and top edges.
  engine::UiRect& panel = Child(scene, canvasObject, "Panel", Vec2(0.0f, 1.0f),
                                Vec2(300.0f, -250.0f), Vec2(520.0f, 420.0f));
  panel.Object().AddComponent<engine::Image>().Color(kPanelColor);
  built.panel = &panel;

  auto& title = Child(scene, panel.Object(), "Title", Vec2(0.5f, 1.0f), Vec2(0.0f, -50.0f),
                      Vec2(480.0f, 70.0f))
                    .Object()
                    .AddComponent<engine::Text>();
  title.Content("Quarrowen");
  title.FontSize(52);
  title.Color(Vec4(1.0f));
  title.Alignment(engine::TextAnchor::MiddleCenter);

  // The button opens and shuts the bus's doors.
  engine::UiRect& buttonRect = Child(scene, panel.Object(), "Doors Button", Vec2(0.5f, 1.0f),
                                     Vec2(0.0f, -140.0f), Vec2(360.0f, 80.0f));
  buttonRect.Object().AddComponent<engine::Image>().Color(kAccent);
  auto& button = buttonRect.Object().AddComponent<engine::Button>();
  auto& label = engine::UiRect::Create(scene, &buttonRect.Object(), "Label")
                    .Object()
                    .AddComponent<engine::Text>();
  label.Content("Open doors");
  label.FontSize(36);
  label.Color(Vec4(0.1f, 0.08f, 0.05f, 1.0f));
  label.Alignment(engine::TextAnchor::MiddleCenter);
  built.doorsLabel = &label;
  engine::Ref<engine::Text> labelRef(label);
  // The bus is looked up by name at each click, so renaming the object in BuildWorld would leave
  // the button without effect. The scene is captured by reference and must outlive the listener.
  button.OnClick().AddListener([labelRef, &scene]() mutable {
    engine::SceneObject* bus = scene.Find("Bus");
    engine::Text* text = labelRef.Get();
    if (bus == nullptr || text == nullptr) return;
    // The label's text is the only record of whether the doors are open. The first click reads
    // "Open doors", opens them and writes "Shut doors"; the next finds that text and does the
    // reverse. Changing the wording means changing it here, below and where the label is made.
    const bool open = text->Content() == "Open doors";
    engine::BusModel::SetDoorsOpen(*bus, open ? 1.0f : 0.0f);
    text->Content(open ? "Shut doors" : "Open doors");
  });

  // The slider fills the gauge beside it.
  engine::UiRect& track = Child(scene, panel.Object(), "Slider", Vec2(0.0f, 0.0f),
                                Vec2(180.0f, 90.0f), Vec2(300.0f, 36.0f));
  track.Object().AddComponent<engine::Image>().Color(Vec4(0.25f, 0.28f, 0.35f, 1.0f));
  engine::UiRect& fill = engine::UiRect::Create(scene, &track.Object(), "Fill");
  fill.Object().AddComponent<engine::Image>().Color(kRouteGreen);
  auto& slider = track.Object().AddComponent<engine::Slider>();
  slider.FillRect(&fill);
  built.slider = &slider;
  built.sliderFill = &fill;

  engine::UiRect& gaugeRect = Child(scene, panel.Object(), "Gauge", Vec2(1.0f, 0.0f),
                                    Vec2(-90.0f, 110.0f), Vec2(140.0f, 140.0f));
  auto& gauge = gaugeRect.Object().AddComponent<engine::Image>();
  gauge.Color(kAccent);
  gauge.Type(engine::ImageType::Filled);
  gauge.Method(engine::FillMethod::Radial360);
  built.gauge = &gauge;
  engine::Ref<engine::Image> gaugeRef(gauge);
  slider.OnValueChanged().AddListener([gaugeRef](float value) mutable {
    if (engine::Image* image = gaugeRef.Get()) image->FillAmount(value);
  });
  // Set after the listener is in place, so this first change can reach the gauge as well as the
  // slider's own fill.
  slider.Value(0.6f);
}

}  // namespace

DemoObjects BuildDemoScene(engine::Scene& scene) {
  DemoObjects built;
  // Lives until the return, so the world, the panel and the link between them all fall within one
  // batch.
  engine::Scene::BuildBatch batch(scene);
  BuildWorld(scene, built);
  BuildPanel(scene, built);
  // The back key's panel is known only now that both halves are built.
  if (auto* controls = built.camera->GetComponent<DemoControls>())
    controls->Panel(&built.panel->Object());
  return built;
}

// The pointers that BuildDemoScene returns are dropped here; callers that want them call it
// directly.
void RegisterDemoScene(engine::Engine& engine, int buildIndex) {
  engine.RegisterScene(buildIndex, std::string(kDemoSceneName),
                       [](engine::Scene& scene) { BuildDemoScene(scene); });
}

}  // namespace app
