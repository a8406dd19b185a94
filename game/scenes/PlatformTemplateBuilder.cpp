/*
 * Reads the layout of a bus platform and builds the template object for it. Read turns the file
 * into a Layout and refuses values the stand could not work with; Build then makes one child
 * object per part and links the parts to the BusPlateForm on the root. Sensors are invisible
 * trigger volumes, while the paint, marker, kerb and shelter are coloured boxes. Positions in the
 * layout are relative to the platform's root, except those of the stand's volumes and slots, which
 * are relative to the stand.
 */
#include "game/scenes/PlatformTemplateBuilder.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelMaterials.h"
#include "game/hud/rotateparkingarea.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/ContentReading.h"
#include "game/stops/BayOutline.h"
#include "game/stops/BusPlateForm.h"
#include "game/stops/BusStand.h"
#include "game/stops/BusStandPathCollider.h"
#include "game/stops/VehcialPlateFormTrigger.h"
#include "game/stops/VehicalDirectionSenser.h"

namespace game {
namespace {

using Pointer = ContentFile::Pointer;
using Layout = PlatformTemplateBuilder::Layout;
using Box = PlatformTemplateBuilder::Box;

// A box with no colour: Build turns these into triggers, which sense but are not drawn.
Box ReadBox(const ContentFile& file, const Pointer& at) {
  file.OnlyFields(at, {"Center", "Size"});
  return {content::ReadVec3(file, at / "Center"), content::ReadSize(file, at / "Size")};
}

// A box with a colour: what the player sees.
Box ReadShown(const ContentFile& file, const Pointer& at, engine::Vec4& color) {
  file.OnlyFields(at, {"Center", "Size", "Color"});
  color = content::ReadColor(file, at / "Color");
  return {content::ReadVec3(file, at / "Center"), content::ReadSize(file, at / "Size")};
}

// Adds a new collider on each call, so several volumes can sit on one object, as the stand's do.
engine::BoxCollider& AddTrigger(engine::SceneObject& object, const Box& box) {
  auto& collider = object.AddComponent<engine::BoxCollider>();
  collider.IsTrigger(true);
  collider.Center(box.center);
  collider.Size(box.size);
  return collider;
}

// The spinning marker over the bay, from the indicator's centre.
constexpr engine::Vec3 kBayMarkerCenter{0.0f, 3.4f, 0.0f};
// A flat plate. Its underside hangs 3.4 - 0.075 = 3.325 m above the indicator's centre.
constexpr engine::Vec3 kBayMarkerSize{1.4f, 0.15f, 1.4f};
// The bay's outline: its bars' centre height, over the paint (which tops out at 0.06).
constexpr float kOutlineHeight = 0.08f;

// Stretches a unit box to the wanted size through the object's scale. Anything later put under the
// returned object would be stretched as well.
engine::SceneObject& AddShown(engine::SceneObject& parent, const char* name, const Box& box,
                              engine::Vec4 color) {
  engine::SceneObject& shown = parent.CreateChild(name);
  shown.GetTransform().LocalPosition(box.center);
  shown.GetTransform().LocalScale(box.size);
  // A see-through colour marks something painted on or glowing: drawn unlit.
  const engine::Shading shading = color.a < 1.0f ? engine::Shading::Unlit : engine::Shading::Lit;
  // The alpha alone picks the shading: 1.0 is lit, 0.5 is unlit.
  shown.AddComponent<engine::MeshRenderer>(engine::MeshFactory::UnitBox(),
                                           engine::ModelMaterials::Get(color, shading));
  return shown;
}

}  // namespace

Layout PlatformTemplateBuilder::Read(const ContentFile& file) {
  file.OnlyFields(Pointer(), {"Bay", "DirectionSensor", "Stand", "NodeSphere", "StopIndicator",
                              "Kerb", "Shelter"});
  Layout layout;
  layout.bay = ReadBox(file, Pointer("/Bay"));
  layout.directionSensor = ReadBox(file, Pointer("/DirectionSensor"));

  const Pointer stand("/Stand");
  file.OnlyFields(stand, {"Position", "Capacity", "Volumes", "Slots"});
  layout.standPosition = content::ReadVec3(file, stand / "Position");
  // Read as a whole number; 1 is the least accepted.
  layout.capacity = file.Int(stand / "Capacity");
  if (layout.capacity < 1)
    file.Fail(stand / "Capacity", "a stand takes at least one passenger aboard");
  const std::size_t volumes = content::ReadArraySize(file, stand / "Volumes");
  if (volumes == 0)
    file.Fail(stand / "Volumes", "a stand needs a volume to stop the passengers walking to it");
  for (std::size_t i = 0; i < volumes; ++i)
    layout.standVolumes.push_back(ReadBox(file, stand / "Volumes" / i));
  // Unlike the volumes, an empty list of slots is accepted, and Build then makes no "Slots"
  // object. A slot without a "Yaw" faces 0 degrees.
  const std::size_t slots = content::ReadArraySize(file, stand / "Slots");
  for (std::size_t i = 0; i < slots; ++i) {
    const Pointer slot = stand / "Slots" / i;
    file.OnlyFields(slot, {"Position", "Yaw"});
    layout.slots.push_back({content::ReadVec3(file, slot / "Position"),
                            content::OptionalFloat(file, slot / "Yaw", 0.0f)});
  }

  const Pointer sphere("/NodeSphere");
  file.OnlyFields(sphere, {"Center", "Radius"});
  layout.nodeSphereCenter = content::ReadVec3(file, sphere / "Center");
  layout.nodeSphereRadius = content::ReadPositive(file, sphere / "Radius");

  // The colour comes back through the last argument, so each call fills two fields of the layout.
  layout.stopIndicator = ReadShown(file, Pointer("/StopIndicator"), layout.stopIndicatorColor);
  layout.kerb = ReadShown(file, Pointer("/Kerb"), layout.kerbColor);
  layout.shelter = ReadShown(file, Pointer("/Shelter"), layout.shelterColor);
  return layout;
}

Layout PlatformTemplateBuilder::Load() {
  return ContentFile::LoadWith(ContentDirectory() / "platforms" / "platform.json",
                               [](const ContentFile& file) { return Read(file); });
}

// The caller owns the result. The parts hold pointers to one another, which stay valid when the
// unique_ptr is handed on because the object itself does not move.
std::unique_ptr<engine::SceneObject> PlatformTemplateBuilder::Build(const Layout& layout,
                                                                    std::string name) {
  std::unique_ptr<engine::SceneObject> root = engine::SceneObject::CreateTemplate(std::move(name));
  auto& platform = root->AddComponent<BusPlateForm>();

  engine::SceneObject& bay = root->CreateChild("Bay");
  AddTrigger(bay, layout.bay);
  // The trigger and the direction sensor below each get a pointer to the platform component, so
  // that has to be added to the root before them.
  bay.AddComponent<VehcialPlateFormTrigger>().SetParentPlateForm(&platform);

  engine::SceneObject& kerbSide = root->CreateChild("Direction Sensor");
  AddTrigger(kerbSide, layout.directionSensor);
  kerbSide.AddComponent<VehicalDirectionSenser>().SetParentPlateForm(&platform);

  engine::SceneObject& standObject = root->CreateChild("Stand");
  standObject.GetTransform().LocalPosition(layout.standPosition);
  auto& stand = standObject.AddComponent<BusStand>();
  stand.PassengerCapacity(layout.capacity);
  // The volumes share the stand's object, so their centres count from standPosition: a centre of
  // zero lies at the stand itself.
  for (const Box& volume : layout.standVolumes) AddTrigger(standObject, volume);
  if (!layout.slots.empty()) {
    engine::SceneObject& slots = standObject.CreateChild("Slots");
    for (std::size_t i = 0; i < layout.slots.size(); ++i) {
      engine::SceneObject& slot = slots.CreateChild(fmt::format("Slot {}", i + 1));
      // Local to "Slots", which has no offset of its own, so the position counts from the stand.
      // Names start at 1 while the layout's indices start at 0.
      slot.GetTransform().LocalPosition(layout.slots[i].position);
      slot.GetTransform().LocalEulerAngles({0.0f, layout.slots[i].yaw, 0.0f});
    }
    // Set only when there are slots, so the stand of a layout without them is left with no slots
    // transform from here.
    stand.SetPessengerSlotsTransform(&slots);
  }
  platform.SetBusStand(&stand);

  engine::SceneObject& sphereObject = root->CreateChild("Node Sphere");
  auto& sphere = sphereObject.AddComponent<engine::SphereCollider>();
  sphere.IsTrigger(true);
  sphere.Center(layout.nodeSphereCenter);
  sphere.Radius(layout.nodeSphereRadius);
  // Sits on the same object as the sphere and is pointed at it explicitly, then handed to the
  // platform.
  auto& pathCollider = sphereObject.AddComponent<BusStandPathCollider>();
  pathCollider.SetStandPathCollider(&sphere);
  platform.SetBusStandPathCollider(&pathCollider);

  // The indicator: the bay painted in its colour and, above the bay, a marker spinning in
  // the same colour, seen from afar. It carries no scale itself, so the marker turns true.
  engine::SceneObject& indicator = root->CreateChild("Stop Indicator");
  // The indicator takes the box's centre and its children count from there: the paint at zero, the
  // marker 3.4 m above. Its size goes to the paint alone.
  indicator.GetTransform().LocalPosition(layout.stopIndicator.center);
  AddShown(indicator, "Paint", {engine::Vec3(0.0f), layout.stopIndicator.size},
           layout.stopIndicatorColor);
  // The rotating component is on the marker, not on the indicator, so the paint on the ground
  // stays still.
  AddShown(indicator, "Bay Marker", {kBayMarkerCenter, kBayMarkerSize}, layout.stopIndicatorColor)
      .AddComponent<rotateparkingarea>();
  platform.SetVehicalStopIndecator(&indicator);
  // Round the bay sensor's footprint, on the ground just over the painted bay.
  auto& outline = root->AddComponent<BayOutline>();
  outline._plateForm = platform;
  // Keeps the bay's x and z but replaces its height: a bay centred at (2, 1.5, 0) gets an outline
  // at (2, 0.08, 0). The frame's two sizes are likewise the bay's x and z.
  const engine::Vec3 bayAt{layout.bay.center.x, kOutlineHeight, layout.bay.center.z};
  outline._outline = BayOutline::BuildFrame(*root, bayAt, {layout.bay.size.x, layout.bay.size.z});
  // The kerb and the shelter are solid: the bus climbs the one and stops at the other.
  AddShown(*root, "Kerb", layout.kerb, layout.kerbColor).AddComponent<engine::BoxCollider>();
  // The collider is given no size or trigger flag, unlike in AddTrigger; the object's own scale
  // carries the size.
  AddShown(*root, "Shelter", layout.shelter, layout.shelterColor)
      .AddComponent<engine::BoxCollider>();
  return root;
}

}  // namespace game
