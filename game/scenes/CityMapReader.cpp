/*
 * Builds a CityMap from a parsed JSON tree and stops at the first value that does not fit. Each
 * value travels with a pointer to its place in the tree, used when something has to be reported.
 * The checks run on the bare tree; on a refusal the reader turns to the content file, if it has
 * one, for the message, and otherwise throws NeedsLines so that the caller can try again with a
 * file. Read drives the whole, list by list, through the small typed readers above it. Whether
 * node indices point at existing nodes is not judged here.
 */
#include "game/scenes/CityMapReader.h"

#include <limits>

#include "game/state/ContentReading.h"

namespace game {

// For rules that belong to the map itself and bring their own wording. It does not return: without
// a file, NeedsLines is thrown.
void CityMapReader::Fail(const Pointer& at, std::string_view message) const {
  if (file_ != nullptr) file_->Fail(at, message);
  throw NeedsLines{};
}

// A value the quick checks below refuse: the content file says why, in its own words.
template <typename Check>
void CityMapReader::Refer(const Pointer& at, const Check& check) const {
  // Runs the content file's own reader on the same place, which is expected to throw with its
  // message. Should that reader accept the value after all, the general message follows. Callers
  // count on Refer not returning: Need dereferences its pointer right after, and Enum has no value
  // to give back.
  if (file_ != nullptr) {
    check(*file_);
    file_->Fail(at, "is not what the map expects here");
  }
  throw NeedsLines{};
}

// Returns a pointer into the tree, or nullptr when the field is absent. A field that is present
// but null is found like any other, so callers decide what null means.
const CityMapReader::Json* CityMapReader::Find(const Json& object, const char* field) const {
  const auto it = object.find(field);
  return it == object.end() ? nullptr : &*it;
}

// For required fields. The message points at the place where the field should have been.
const CityMapReader::Json& CityMapReader::Need(const Json& object, const Pointer& at,
                                               const char* field) const {
  const Json* value = Find(object, field);
  if (value == nullptr) Refer(at / field, [&](const ContentFile& file) { file.At(at / field); });
  return *value;
}

// Refuses a record that is no object, or that has a field outside the list. Without this a
// misspelt optional field, say "Yow" for "Yaw", would pass unnoticed and the default would be
// used. Missing fields are left to Need, so an empty object passes here.
void CityMapReader::OnlyFields(const Json& object, const Pointer& at,
                               std::initializer_list<std::string_view> fields) const {
  bool known = object.is_object();
  for (auto it = object.begin(); known && it != object.end(); ++it) {
    // Starts again at false for each key, and the loop's condition ends the walk at the first key
    // that matches nothing.
    known = false;
    for (std::string_view field : fields) known = known || field == it.key();
  }
  if (!known) Refer(at, [&](const ContentFile& file) { file.OnlyFields(at, fields); });
}

// Also serves as the check that the value is an array, so call it before indexing or reserving.
std::size_t CityMapReader::ListSize(const Json& value, const Pointer& at) const {
  if (!value.is_array())
    Refer(at, [&](const ContentFile& file) { content::ReadArraySize(file, at); });
  return value.size();
}

// Whole numbers count too. The range is compared in double before anything is narrowed, because
// converting a double beyond float's range is undefined: 1e39 is refused here.
bool CityMapReader::IsFloat(const Json& value) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  return number <= static_cast<double>(std::numeric_limits<float>::max()) &&
         number >= -static_cast<double>(std::numeric_limits<float>::max());
}

int CityMapReader::Int(const Json& value, const Pointer& at) const {
  // Only whole numbers pass; 1.0 is stored as floating point and is refused. Unsigned values are
  // compared as unsigned, since 18446744073709551615 read as signed would come out as -1, which
  // for a link means none.
  const bool fits = value.is_number_integer() &&
                    (value.is_number_unsigned()
                         ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                         : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                               value.get<std::int64_t>() <= std::numeric_limits<int>::max());
  if (!fits) Refer(at, [&](const ContentFile& file) { file.Int(at); });
  return static_cast<int>(value.get<std::int64_t>());
}

float CityMapReader::Float(const Json& value, const Pointer& at) const {
  if (!IsFloat(value)) Refer(at, [&](const ContentFile& file) { file.Float(at); });
  return static_cast<float>(value.get<double>());
}

float CityMapReader::Positive(const Json& value, const Pointer& at) const {
  const float number = Float(value, at);
  // Zero is refused as well as negative numbers.
  if (number <= 0.0f) Refer(at, [&](const ContentFile& file) { content::ReadPositive(file, at); });
  return number;
}

std::string CityMapReader::String(const Json& value, const Pointer& at) const {
  if (!value.is_string()) Refer(at, [&](const ContentFile& file) { file.String(at); });
  return value.get<std::string>();
}

bool CityMapReader::Bool(const Json& value, const Pointer& at) const {
  if (!value.is_boolean()) Refer(at, [&](const ContentFile& file) { file.Bool(at); });
  return value.get<bool>();
}

engine::Vec3 CityMapReader::Vec3(const Json& value, const Pointer& at) const {
  // The length is tested before the elements are touched, as indexing a constant array past its
  // end is undefined.
  if (!value.is_array() || value.size() != 3 || !IsFloat(value[0]) || !IsFloat(value[1]) ||
      !IsFloat(value[2])) {
    Refer(at, [&](const ContentFile& file) { content::ReadVec3(file, at); });
  }
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

engine::Vec3 CityMapReader::Size(const Json& value, const Pointer& at) const {
  const engine::Vec3 size = Vec3(value, at);
  // All three extents must be above zero, so a flat solid with a height of 0 is refused.
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
    Refer(at, [&](const ContentFile& file) { content::ReadSize(file, at); });
  }
  return size;
}

engine::Vec4 CityMapReader::Color(const Json& value, const Pointer& at) const {
  bool good = value.is_array() && (value.size() == 3 || value.size() == 4);
  // Alpha starts at 1, so three numbers give an opaque colour and a fourth replaces it.
  engine::Vec4 color(1.0f);
  for (std::size_t i = 0; good && i < value.size(); ++i) {
    // Channels run from 0 to 1, both ends included; a colour given as 0 to 255 is refused at its
    // first channel above 1. `good` then stays false and ends the loop.
    good = IsFloat(value[i]) && value[i].get<double>() >= 0.0 && value[i].get<double>() <= 1.0;
    if (good) color[static_cast<glm::length_t>(i)] = value[i].get<float>();
  }
  if (!good) Refer(at, [&](const ContentFile& file) { content::ReadColor(file, at); });
  return color;
}

// Accepts just the names known for the enum, not its numbers. There is no return after Refer
// because Refer throws in either case.
template <typename E>
E CityMapReader::Enum(const Json& value, const Pointer& at) const {
  if (value.is_string()) {
    if (auto known = EnumFromName<E>(value.get_ref<const std::string&>())) return *known;
  }
  Refer(at, [&](const ContentFile& file) { file.Enum<E>(at); });
}

// An absent field and an explicit null both mean no link and give -1. Other whole numbers are
// returned as they stand, even beyond the node list; CityMapFile::Problems looks at those.
int CityMapReader::Index(const Json& record, const Pointer& at, const char* field) const {
  const Json* value = Find(record, field);
  return value == nullptr || value->is_null() ? -1 : Int(*value, at / field);
}

// The default applies to an absent field alone. Unlike Index, a null is passed to Float and
// refused.
float CityMapReader::FloatOr(const Json& record, const Pointer& at, const char* field,
                             float otherwise) const {
  const Json* value = Find(record, field);
  return value == nullptr ? otherwise : Float(*value, at / field);
}

// Follows the rule of FloatOr: absent gives the default, null is refused.
bool CityMapReader::BoolOr(const Json& record, const Pointer& at, const char* field,
                           bool otherwise) const {
  const Json* value = Find(record, field);
  return value == nullptr ? otherwise : Bool(*value, at / field);
}

std::vector<int> CityMapReader::Indices(const Json& value, const Pointer& at) const {
  // ListSize refuses anything but an array before the vector is sized. Order and duplicates are
  // kept, which lanes depend on for their driving order.
  std::vector<int> indices(ListSize(value, at));
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = Int(value[i], at / i);
  return indices;
}

// Shared by Buildings and Props. Position, Size and Color are required, while Shape falls back to
// Box and Yaw to 0, matching what the writer leaves out.
CityMap::Solid CityMapReader::Solid(const Json& record, const Pointer& at) const {
  OnlyFields(record, at, {"Shape", "Position", "Size", "Yaw", "Color"});
  CityMap::Solid solid;
  const Json* shape = Find(record, "Shape");
  solid.shape = shape == nullptr ? CityMap::Shape::Box : Enum<CityMap::Shape>(*shape, at / "Shape");
  solid.position = Vec3(Need(record, at, "Position"), at / "Position");
  solid.size = Size(Need(record, at, "Size"), at / "Size");
  solid.yaw = FloatOr(record, at, "Yaw", 0.0f);
  solid.color = Color(Need(record, at, "Color"), at / "Color");
  return solid;
}

CityMap CityMapReader::Read() const {
  const Pointer top;
  OnlyFields(root_, top,
             {"Size", "Seed", "Nodes", "Lanes", "Roundabouts", "Roads", "Platforms", "Buildings",
              "Trees", "Props", "StartPoints"});
  CityMap map;
  const Json& size = Need(root_, top, "Size");
  // The length is settled first, as the next statement indexes both elements.
  if (!size.is_array() || size.size() != 2)
    Fail(top / "Size", "must be two numbers [x, z] in metres");
  map.size = {Positive(size[0], top / "Size" / 0), Positive(size[1], top / "Size" / 1)};
  if (const Json* seed = Find(root_, "Seed")) {
    // Negative numbers and fractions are not stored as unsigned and fail the first test; the
    // second stops values that would be cut off in 32 bits. Without a Seed the map keeps 0.
    if (!seed->is_number_unsigned() ||
        seed->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
      Fail(top / "Seed", "must be a whole number from 0 to 4294967295");
    }
    map.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
  }

  // Each list's records, read by `readOne(record, where)`.
  const auto list = [&](const char* field, auto& into, auto readOne) {
    // An absent list is no error and leaves the map's list empty. For platforms this means the
    // complaint comes later, from CityMapFile::Problems.
    const Json* records = Find(root_, field);
    if (records == nullptr) return;
    const Pointer at = top / field;
    // Refuses a value that is not an array before the loop indexes into it.
    into.reserve(ListSize(*records, at));
    for (std::size_t i = 0; i < records->size(); ++i)
      into.push_back(readOne((*records)[i], at / i));
  };

  list("Nodes", map.nodes, [&](const Json& record, const Pointer& at) {
    OnlyFields(
        record, at,
        {"Name", "Type", "Position", "Previous", "Next", "FirstNode", "LastNode", "Connections"});
    CityMap::Node node;
    node.name = String(Need(record, at, "Name"), at / "Name");
    const Json* type = Find(record, "Type");
    // A node without a type is an ordinary lane point. The writer puts the type on every node, so
    // this matters for files made by hand.
    node.type = type == nullptr ? CityMap::NodeKind::LanePoint
                                : Enum<CityMap::NodeKind>(*type, at / "Type");
    node.position = Vec3(Need(record, at, "Position"), at / "Position");
    node.previous = Index(record, at, "Previous");
    node.next = Index(record, at, "Next");
    node.firstNode = BoolOr(record, at, "FirstNode", false);
    node.lastNode = BoolOr(record, at, "LastNode", false);
    if (const Json* links = Find(record, "Connections"))
      node.connections = Indices(*links, at / "Connections");
    return node;
  });
  list("Lanes", map.lanes, [&](const Json& record, const Pointer& at) {
    OnlyFields(record, at, {"Name", "Nodes"});
    // Braces evaluate from left to right, so a bad Name is reported before bad Nodes.
    return CityMap::Lane{String(Need(record, at, "Name"), at / "Name"),
                         Indices(Need(record, at, "Nodes"), at / "Nodes")};
  });
  list("Roundabouts", map.roundabouts, [&](const Json& record, const Pointer& at) {
    OnlyFields(record, at, {"Name", "Node", "Radius", "IslandRadius"});
    CityMap::Roundabout roundabout;
    roundabout.name = String(Need(record, at, "Name"), at / "Name");
    // Read with Int and not Index: a roundabout must name its node, so a missing or null one is
    // refused here.
    roundabout.node = Int(Need(record, at, "Node"), at / "Node");
    roundabout.radius = Positive(Need(record, at, "Radius"), at / "Radius");
    roundabout.islandRadius = Positive(Need(record, at, "IslandRadius"), at / "IslandRadius");
    // Equal radii are refused too, as they would leave no ring to drive on: with a Radius of 16
    // the island must stay below 16.
    if (roundabout.islandRadius >= roundabout.radius)
      Fail(at / "IslandRadius", "must be less than Radius");
    return roundabout;
  });
  list("Roads", map.roads, [&](const Json& record, const Pointer& at) {
    OnlyFields(record, at, {"Centre", "Width"});
    CityMap::Road road;
    const Json& centre = Need(record, at, "Centre");
    const std::size_t count = ListSize(centre, at / "Centre");
    // The surface is drawn between neighbouring points, so a single point would give no road at
    // all.
    if (count < 2) Fail(at / "Centre", "a road runs through at least two points");
    road.centre.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
      road.centre.push_back(Vec3(centre[i], at / "Centre" / i));
    road.width = Positive(Need(record, at, "Width"), at / "Width");
    return road;
  });
  list("Platforms", map.platforms, [&](const Json& record, const Pointer& at) {
    OnlyFields(record, at, {"Name", "Position", "Yaw", "Side", "Lane"});
    CityMap::Platform platform;
    platform.name = String(Need(record, at, "Name"), at / "Name");
    platform.position = Vec3(Need(record, at, "Position"), at / "Position");
    platform.yaw = FloatOr(record, at, "Yaw", 0.0f);
    // Side has no default and must be given, while Yaw and Lane may be left out and become 0 and
    // -1.
    platform.side = Enum<CityMap::Side>(Need(record, at, "Side"), at / "Side");
    platform.lane = Index(record, at, "Lane");
    return platform;
  });
  list("Buildings", map.buildings,
       [&](const Json& record, const Pointer& at) { return Solid(record, at); });
  list("Trees", map.trees, [&](const Json& record, const Pointer& at) {
    OnlyFields(record, at, {"Position", "Height", "CrownRadius", "Color"});
    CityMap::Tree tree;
    tree.position = Vec3(Need(record, at, "Position"), at / "Position");
    tree.height = Positive(Need(record, at, "Height"), at / "Height");
    tree.crownRadius = Positive(Need(record, at, "CrownRadius"), at / "CrownRadius");
    tree.color = Color(Need(record, at, "Color"), at / "Color");
    return tree;
  });
  list("Props", map.props,
       [&](const Json& record, const Pointer& at) { return Solid(record, at); });
  // Name and Position are required; a start point without a Yaw faces 0 degrees.
  list("StartPoints", map.startPoints, [&](const Json& record, const Pointer& at) {
    OnlyFields(record, at, {"Name", "Position", "Yaw"});
    return CityMap::StartPoint{String(Need(record, at, "Name"), at / "Name"),
                               Vec3(Need(record, at, "Position"), at / "Position"),
                               FloatOr(record, at, "Yaw", 0.0f)};
  });
  return map;
}

}  // namespace game
