// Bus stands hand out their slots in child order; the collector makes passengers from the
// templates.

#include <algorithm>
#include <map>
#include <string>

#include "StopsScene.h"

namespace stops_test {
namespace {

using StandTest = StopsScene;

// Facing is compared as well as position, because slots hang under a stand that is turned towards
// the road and a placed passenger must take over both. The small tolerance absorbs rounding from
// composed parent transforms.
void ExpectStandsAt(CharachterController& passenger, const SceneObject& place) {
  EXPECT_LT(Distance(passenger.GetTransform().Position(), place.GetTransform().Position()), 1e-4f);
  EXPECT_LT(Distance(passenger.GetTransform().Forward(), place.GetTransform().Forward()), 1e-4f);
}

TEST_F(StandTest, NewPassengersTakeFreeSlotsInChildOrderThenTheStandItself) {
  struct Case {
    const char* name;
    PlatformOptions options;
    int passengers;
  };
  // In the first case passengers 0 to 2 take slots 0 to 2, and passenger 3 finds none left and
  // stands at the stand object. In the second there is no slots object at all, so both passengers
  // share the stand's own position.
  const Case cases[] = {
      {"three slots, four passengers", {.slots = 3}, 4},
      {"no slots parent", {.slotsParent = false}, 2},
  };
  float offset = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Platforms of earlier cases stay in the world, so each case builds 100 units further along X,
    // well clear of the previous node sphere of radius 10.
    offset += 100.0f;
    Platform platform = MakePlatform(Vec3(offset, 0, 0), c.options);
    Run(1);
    if (platform.slots != nullptr) {
      for (std::size_t i = 0; i < platform.slots->ChildCount(); ++i) {
        EXPECT_FALSE(platform.Slot(i).ActiveSelf()) << "every slot starts free";
      }
    }
    std::vector<CharachterController*> placed;
    placed.reserve(static_cast<std::size_t>(c.passengers));
    for (int i = 0; i < c.passengers; ++i) placed.push_back(&Spawn(*platform.stand));

    // The options still say 3 slots when the slots parent is left out, so the count depends on
    // what was built: 3 in the first case, 0 in the second.
    const auto slotCount = static_cast<std::size_t>(platform.slots ? c.options.slots : 0);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(i);
      const SceneObject& place = i < slotCount ? platform.Slot(i) : platform.stand->Object();
      ExpectStandsAt(*placed[i], place);
      EXPECT_TRUE(placed[i]->Object().ActiveSelf());
      EXPECT_TRUE(placed[i]->IsActive());
      // Must stop the test on failure, since the next line indexes the list at i.
      ASSERT_LT(i, platform.stand->Characters().size());
      EXPECT_EQ(platform.stand->Characters()[i].Get(), placed[i]);
    }
    for (std::size_t i = 0; i < slotCount; ++i) EXPECT_TRUE(platform.Slot(i).ActiveSelf());
    EXPECT_EQ(platform.stand->StandCollider().size(), 1u) << "the stand object's box";
  }
}

TEST_F(StandTest, FreedSlotsAreHandedToAlightingPassengersInChildOrder) {
  Platform platform = MakePlatform(Vec3(0));
  Run(1);
  for (int i = 0; i < 3; ++i) Spawn(*platform.stand);
  // Alighting passengers stand hidden in a bus far away until the stand takes them.
  std::vector<CharachterController*> alighting;
  for (int i = 0; i < 3; ++i) {
    SceneObject& copy =
        World().Instantiate(PassengerTemplate("Alighting"), Vec3(-40, 0, 0), IdentityRotation());
    auto& passenger = Need(copy.GetComponent<CharachterController>());
    passenger.IsActive(false);
    passenger.Status(CharacterStatus::OnBusStand);
    alighting.push_back(&passenger);
  }

  // Marks the slots free by making them inactive, but leaves the three spawned passengers in
  // Characters(), which is why the count below is 3 + 3 = 6.
  platform.stand->ResetTransformActiveStatus(false);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Unlike Spawn, which puts a passenger on its place at once, this only sets the slot as the
    // target and starts the walk, so the checks look at target and status rather than position.
    platform.stand->AddPassengerToBusStand(*alighting[i]);
    EXPECT_EQ(alighting[i]->TargetPos(), &platform.Slot(i));
    EXPECT_EQ(alighting[i]->Status(), CharacterStatus::Walking);
    EXPECT_TRUE(alighting[i]->Object().ActiveSelf());
    EXPECT_TRUE(alighting[i]->IsMoving());
  }
  EXPECT_EQ(platform.stand->Characters().size(), 6u);
  // A fourth would find no free slot and walk to the stand itself.
  SceneObject& extra = World().Instantiate(PassengerTemplate("Extra"));
  auto& late = Need(extra.GetComponent<CharachterController>());
  platform.stand->AddPassengerToBusStand(late);
  EXPECT_EQ(late.TargetPos(), &platform.stand->Object());
}

class CollectorTest : public StopsScene {
 protected:
  // The number in each template's name is its list index, so the tests can tell from a clone's
  // name which entry was drawn. The batch object lives until the return, so both lists are filled
  // before it closes.
  CharactersCollector& Collector(int men, int women) {
    Scene::BuildBatch batch(World());
    SceneObject& object = World().CreateObject("Characters");
    auto& collector = object.AddComponent<CharactersCollector>();
    for (int i = 0; i < men; ++i) {
      SceneObject& t = PassengerTemplate("Man " + std::to_string(i), CharacterType::Man);
      collector.charachterListMale.emplace_back(t.GetComponent<CharachterController>());
    }
    for (int i = 0; i < women; ++i) {
      SceneObject& t = PassengerTemplate("Woman " + std::to_string(i), CharacterType::Women);
      collector.charachterListFemale.emplace_back(t.GetComponent<CharachterController>());
    }
    return collector;
  }
};

TEST_F(CollectorTest, DrawsMenAndWomenEvenlyAndNeverTheFirstTemplate) {
  // A fixed seed makes the draws repeatable, so the tolerances below give the same verdict on each
  // run.
  Random::Seed(20261222);
  CharactersCollector& collector = Collector(3, 3);
  Console::Clear();
  Run(1);
  EXPECT_FALSE(Console::Contains("CharactersCollector"));
  EXPECT_EQ(collector.TemplateListError(), "");

  std::map<std::string, int> drawn;
  constexpr int kDraws = 1000;
  for (int i = 0; i < kDraws; ++i) {
    CharachterController* passenger = collector.CreateCharacterObject();
    ASSERT_NE(passenger, nullptr);
    std::string name = passenger->Object().Name();
    // Cuts a clone's name back to its template's, so "Man 1(Clone)" counts as "Man 1". Without the
    // suffix, find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find("(Clone)"));
    ++drawn[name];
    if (i == 0) {
      EXPECT_EQ(passenger->Status(), CharacterStatus::Waiting);
      EXPECT_EQ(passenger->GetTransform().Position(), Vec3(0));
      EXPECT_LT(Distance(passenger->GetTransform().Forward(), kForward), 1e-6f);
      EXPECT_FALSE(passenger->Object().IsTemplate());
    }
    ASSERT_EQ(collector.PassengerList().back().Get(), passenger) << "in creation order";
  }
  EXPECT_EQ(collector.PassengerList().size(), static_cast<std::size_t>(kDraws));
  // Uses count() because operator[] would insert a zero entry, which the loop at the end would
  // then compare with 250.
  EXPECT_EQ(drawn.count("Man 0"), 0u);
  EXPECT_EQ(drawn.count("Woman 0"), 0u);
  const int men = drawn["Man 1"] + drawn["Man 2"];
  const int women = drawn["Woman 1"] + drawn["Woman 2"];
  EXPECT_EQ(men + women, kDraws);
  // With 1000 draws, 500 men are expected with a standard deviation of about 16, so 60 is nearly
  // four deviations. Each of the four drawable templates expects 250, with a deviation of about
  // 14.
  EXPECT_NEAR(men, kDraws / 2.0, 60) << "about half each";
  for (const auto& [name, count] : drawn) EXPECT_NEAR(count, kDraws / 4.0, 60) << name;
}

// A retired passenger is hidden and comes back, as a fresh copy starts, the next time its
// template is drawn; the draws themselves are the same as without any kept passengers.
TEST_F(CollectorTest, RetiredPassengersComeBackForTheirOwnTemplate) {
  Random::Seed(7);
  CharactersCollector& collector = Collector(2, 2);
  Run(1);
  // One drawable template per list, each with its copies made up front.
  EXPECT_EQ(collector.SpareCount(), 2u * CharactersCollector::kSparesPerTemplate);

  std::vector<CharachterController*> first;
  for (int i = 0; i < 6; ++i) first.push_back(collector.CreateCharacterObject());
  for (CharachterController* passenger : first) {
    ASSERT_NE(passenger, nullptr);
    // Status and position are moved off their starting values so that Waiting and the origin,
    // checked after the redraw, show a real reset.
    passenger->Status(CharacterStatus::OnBusStand);
    passenger->GetTransform().Position(Vec3(5.0f, 0.0f, 5.0f));
    collector.Retire(*passenger);
    EXPECT_FALSE(passenger->Object().ActiveSelf());
  }
  // Emptied so that the name check at the end covers only passengers drawn from here on.
  collector.PassengerList().clear();

  // Every template now keeps at least its up-front copies: two more draws make nothing new.
  const auto existing = World().FindObjectsOfType<CharachterController>(true);
  for (int i = 0; i < 2; ++i) {
    CharachterController* again = collector.CreateCharacterObject();
    ASSERT_NE(again, nullptr);
    // The snapshot was taken before these draws, so finding the pointer in it means the passenger
    // was reused and not newly made.
    EXPECT_NE(std::find(existing.begin(), existing.end(), again), existing.end()) << "a kept one";
    EXPECT_TRUE(again->Object().ActiveSelf());
    EXPECT_EQ(again->Status(), CharacterStatus::Waiting);
    EXPECT_EQ(again->GetTransform().Position(), Vec3(0));
    EXPECT_TRUE(again->WalkRoutine().Empty());
    EXPECT_TRUE(again->BoardingMark().Empty());
    EXPECT_EQ(again->CurrentBusStand(), nullptr);
  }
  // Kept copies carry their template: men come back as men, women as women.
  for (const auto& passenger : collector.PassengerList()) {
    const std::string name = passenger->Object().Name();
    // rfind with position 0 tries only the start of the name, making this a prefix test that "Man
    // 1(Clone)" passes.
    EXPECT_EQ(name.rfind(passenger->Type() == CharacterType::Man ? "Man 1" : "Woman 1", 0), 0u)
        << name;
  }
}

TEST_F(CollectorTest, TemplateListsShorterThanTwoAreRefusedAndLogged) {
  struct Case {
    const char* name;
    int men;
    int women;
    const char* says;
  };
  // The first template is never drawn, so a list needs two entries to offer one. Each case leaves
  // the other list long enough, so the refusal comes from the short list alone.
  const Case cases[] = {
      {"one man", 1, 3, "men's passenger template list holds 1 entry"},
      {"no women", 3, 0, "women's passenger template list holds 0 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Console::Clear();
    CharactersCollector& collector = Collector(c.men, c.women);
    Run(1);
    EXPECT_TRUE(Console::Contains(c.says)) << "logged once the scene is built";
    EXPECT_NE(collector.TemplateListError().find(c.says), std::string::npos);
    // Read after the collector's own root exists, so any later change would come from the draws.
    const std::size_t roots = World().RootCount();
    // Twenty nulls in a row show that one short list stops all draws, not just those for its own
    // type.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(collector.CreateCharacterObject(), nullptr);
    EXPECT_EQ(World().RootCount(), roots) << "nothing made";
    EXPECT_TRUE(collector.PassengerList().empty());
  }
}

}  // namespace
}  // namespace stops_test
