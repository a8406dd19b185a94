// The menu's first frame: a new player's defaults written only where nothing is stored,
// later starts loading the stored state into the catalogue, the control scheme restored and
// the bus selection reopened after a completed level.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "MenuSceneFixture.h"

namespace game {
namespace {

// Makes the commit that carries the store's write numbered `failAtWrite` fail, as a full disk
// there would: installed on every connection opened while it is armed.
struct CommitFault {
  static inline int writes = 0;
  static inline int failAtWrite = 0;

  static int CountWrite(unsigned, void*, void* statement, void*) {
    const std::string_view sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql.starts_with("INSERT") || sql.starts_with("DELETE")) ++writes;
    return 0;
  }
  static int FailCommit(void*) { return writes >= failAtWrite ? 1 : 0; }
  static int Install(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CountWrite, nullptr);
    sqlite3_commit_hook(db, FailCommit, nullptr);
    return SQLITE_OK;
  }
  using Entry = void (*)();

  explicit CommitFault(int atWrite) {
    writes = 0;
    failAtWrite = atWrite;
    sqlite3_auto_extension(reinterpret_cast<Entry>(&Install));
  }
  ~CommitFault() { sqlite3_cancel_auto_extension(reinterpret_cast<Entry>(&Install)); }
  CommitFault(const CommitFault&) = delete;
  CommitFault& operator=(const CommitFault&) = delete;
};

class MenuStartUpTest : public testing_support::MenuSceneFixture {
 protected:
  bool StoredBool(const std::string& key) const { return Prefs().GetBool(key); }
  std::string Locked(int id) const { return ItemKey(Keys().VehicalLockedValue(), id); }
  std::string Purchased(int id) const { return ItemKey(Keys().VehicalPurchasedValue(), id); }
  std::string Level(int n) const { return ItemKey(Keys().Level(), n); }
};

TEST_F(MenuStartUpTest, AFirstStartWritesTheNewPlayersDefaults) {
  OpenMenu();
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 1000);
  EXPECT_EQ(TextOf(Menu()._gameBalanceView), "1000");
  EXPECT_EQ(Globals().GameBalance(), 1000);
  EXPECT_TRUE(StoredBool(Keys().SoundSetting()));
  EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
  EXPECT_EQ(ImageOf(Menu().sound), SpriteOn());
  EXPECT_TRUE(StoredBool(Keys().IsInitializedGameParameters()));
  EXPECT_EQ(Prefs().GetInt(Keys().VehicalSelected()), 1);
  ASSERT_GE(BusCount(), 3);
  for (const auto& bus : Catalogue().VehicalList()) {
    const bool first = bus.VechicalId() == 1;
    EXPECT_EQ(bus.IsLocked(), !first) << bus.Name();
    EXPECT_EQ(bus.IsPurchased(), first) << bus.Name();
    ASSERT_TRUE(Prefs().HasKey(Locked(bus.VechicalId())));
    EXPECT_EQ(StoredBool(Locked(bus.VechicalId())), !first);
    EXPECT_EQ(StoredBool(Purchased(bus.VechicalId())), first);
  }
  for (int n = 1; n <= 30; ++n) {
    ASSERT_TRUE(Prefs().HasKey(Level(n))) << n;
    EXPECT_FALSE(StoredBool(Level(n)));
  }
  EXPECT_FALSE(Prefs().HasKey(Level(31)));
  // The steering wheel, stored as 2.
  EXPECT_EQ(Prefs().GetInt(Keys().VehicalControlSelected()), 2);
  EXPECT_EQ(ImageOf(Menu().SteerButton), SpriteOn());
  EXPECT_EQ(ImageOf(Menu().TiltButton), SpriteOff());
  EXPECT_EQ(ImageOf(Menu().ArrowButton), SpriteOff());
  EXPECT_TRUE(Shown(Menu().Main_Menu));
  EXPECT_FALSE(Shown(Menu().Bus_Menu));
  EXPECT_EQ(Globals().MenuCurrentScreenSelection(), MenuScreenSelectionMode::Menu);
  EXPECT_EQ(Globals().GameCurrentSceneMode(), GameSceneMode::MainMenu);
}

TEST_F(MenuStartUpTest, AFirstStartCutShortStoresAllItsDefaultsOrNone) {
  const auto folder = Store().FilePath().parent_path();
  // Cut short before the initialised mark, and after it among the bus and level flags.
  for (int failAt : {2, 12}) {
    SCOPED_TRACE(testing::Message() << "write " << failAt << " fails");
    ASSERT_TRUE(Store().DeleteAll());
    {
      CommitFault fault(failAt);
      auto cutShort = engine::PreferenceStore::Open(folder);
      engine::PreferenceStore::SetCurrent(cutShort.get());
      OpenMenu();
      EXPECT_FALSE(cutShort->Saving());
      EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 1000) << "the game plays on from memory";
    }
    auto next = engine::PreferenceStore::Open(folder);
    engine::PreferenceStore::SetCurrent(next.get());
    for (const std::string& key :
         {Keys().SoundSetting(), Keys().Cash(), Keys().VehicalSelected(),
          Keys().IsInitializedGameParameters(), Locked(2), Purchased(1), Level(1), Level(30)}) {
      EXPECT_FALSE(Prefs().HasKey(key)) << key;
    }
    // The next start writes every default, crediting the first 1000 once.
    ReloadSharedAssets();
    OpenMenu();
    next.reset();
    next = engine::PreferenceStore::Open(folder);
    engine::PreferenceStore::SetCurrent(next.get());
    EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 1000);
    EXPECT_TRUE(StoredBool(Keys().IsInitializedGameParameters()));
    EXPECT_TRUE(StoredBool(Purchased(1)));
    EXPECT_TRUE(Prefs().HasKey(Level(30)));
    engine::PreferenceStore::SetCurrent(&Store());
  }
}

TEST_F(MenuStartUpTest, APartialResetKeepsEveryStoredFlagAndStillCredits) {
  // The initialised mark was lost, but a bought bus and a completed level are stored.
  Prefs().SetInt(Keys().Cash(), 250);
  Prefs().SetBool(Locked(2), false);
  Prefs().SetBool(Purchased(2), true);
  Prefs().SetBool(Level(3), true);
  OpenMenu();
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 1250);
  EXPECT_FALSE(StoredBool(Locked(2)));
  EXPECT_TRUE(StoredBool(Purchased(2)));
  EXPECT_TRUE(StoredBool(Level(3)));
  EXPECT_FALSE(StoredBool(Level(2)));
  // The catalogue shows the defaults until the next start reads the stored flags.
  EXPECT_FALSE(BusAt(2).IsPurchased());
  OpenMenu();
  EXPECT_TRUE(BusAt(2).IsPurchased());
  EXPECT_FALSE(BusAt(2).IsLocked());
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 1250) << "the second start credits nothing";
}

TEST_F(MenuStartUpTest, ALaterStartLoadsTheStoredStateAndWritesNoDefaults) {
  OpenMenu();
  Prefs().SetInt(Keys().Cash(), 4321);
  Prefs().SetBool(Keys().SoundSetting(), false);
  Prefs().SetInt(Keys().VehicalSelected(), 3);
  SharedVehicalInfo::StorePurchase(Prefs(), BusAt(3));
  Prefs().ClearKey(Level(7));
  ReloadSharedAssets();  // a new process: the catalogue back to its authored flags
  OpenMenu();
  EXPECT_EQ(Prefs().GetInt(Keys().Cash()), 4321);
  EXPECT_EQ(TextOf(Menu()._gameBalanceView), "4321");
  EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
  EXPECT_EQ(ImageOf(Menu().sound), SpriteOff());
  EXPECT_TRUE(BusAt(3).IsPurchased());
  EXPECT_FALSE(BusAt(3).IsLocked());
  EXPECT_FALSE(BusAt(2).IsPurchased());
  EXPECT_FALSE(Prefs().HasKey(Level(7)));
  // Start-up browses from the first bus whatever is stored; the bus panel reads the store.
  EXPECT_EQ(Catalogue().SelectedIndexVehical(), 1);
}

TEST_F(MenuStartUpTest, TheStoredControlSchemeIsRestored) {
  struct Case {
    int stored;
    bool arrow, tilt, steerWheel;
  };
  const Case cases[] = {{0, true, false, false},
                        {1, false, true, false},
                        {2, false, false, true},
                        {7, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs().SetInt(Keys().VehicalControlSelected(), c.stored);
    OpenMenu();
    EXPECT_EQ(ImageOf(Menu().ArrowButton) == SpriteOn(), c.arrow);
    EXPECT_EQ(ImageOf(Menu().TiltButton) == SpriteOn(), c.tilt);
    EXPECT_EQ(ImageOf(Menu().SteerButton) == SpriteOn(), c.steerWheel);
    EXPECT_EQ(Prefs().GetInt(Keys().VehicalControlSelected()), c.stored)
        << "an unknown scheme is kept";
  }
}

TEST_F(MenuStartUpTest, ComingBackFromACompletedLevelOpensTheBusSelection) {
  Globals().MenuCurrentScreenSelection(MenuScreenSelectionMode::Vehical);
  OpenMenu();
  EXPECT_FALSE(Shown(Menu().Main_Menu));
  EXPECT_TRUE(Shown(Menu().Bus_Menu));
  EXPECT_EQ(Globals().VehicalCurrentSelectionMode(), VehicalSelectionMode::FromLevelMode);
  EXPECT_EQ(Menu().ply_Or_ok_btn, Menu().nxt_btn);
  EXPECT_TRUE(Shown(Menu().nxt_btn));
}

}  // namespace
}  // namespace game
