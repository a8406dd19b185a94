/*
 * Checks how a plain-text share is turned into an intent, what the default sheet leaves in the
 * console, and what happens when the current sheet is destroyed. The current sheet is shared state
 * set through a raw pointer, so each test calls SetCurrent before it relies on Current. Passing
 * null selects the default sheet.
 */
#include "engine/platform/ShareSheet.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(ShareSheetTest, APlainTextShareIsASendIntentWithSubjectTextAndChooser) {
  RecordingShareSheet recording;
  ShareSheet::SetCurrent(&recording);
  ShareSheet::Current().Show(ShareIntent::PlainText("Quarrowen", "https://quarrowen.com/store"));
  ASSERT_EQ(recording.Shown().size(), 1u);
  const ShareIntent& intent = recording.Shown()[0];
  EXPECT_EQ(intent.action, "ACTION_SEND");
  EXPECT_EQ(intent.type, "text/plain");
  // An ASSERT, since the lines below index both entries and would read past the end of a shorter
  // list.
  ASSERT_EQ(intent.extras.size(), 2u);
  EXPECT_EQ(intent.extras[0].first, "EXTRA_SUBJECT");
  EXPECT_EQ(intent.extras[0].second, "Quarrowen");
  EXPECT_EQ(intent.extras[1].first, "EXTRA_TEXT");
  EXPECT_EQ(intent.Extra("EXTRA_TEXT"), "https://quarrowen.com/store");
  EXPECT_EQ(intent.chooserTitle, "Share Via");
  EXPECT_EQ(ShareIntent::kIntentClass, "android.content.Intent");
}

TEST(ShareSheetTest, TheDesktopSheetPutsTheTextOnTheClipboardOrAtLeastInTheConsole) {
  ShareSheet::SetCurrent(nullptr);
  Console::Clear();
  ShareSheet::Current().Show(ShareIntent::PlainText("Quarrowen", "https://quarrowen.com/store"));
  // Headless there is no clipboard; either way the player can find the link.
  EXPECT_TRUE(Console::Contains("share:"));
  EXPECT_TRUE(Console::Contains("https://quarrowen.com/store"));
}

TEST(ShareSheetTest, ADestroyedSheetStopsBeingCurrent) {
  {
    RecordingShareSheet recording;
    ShareSheet::SetCurrent(&recording);
  }
  // The pointer form of dynamic_cast gives null for another type, so this proves that the default
  // sheet is back.
  EXPECT_NE(dynamic_cast<SystemShareSheet*>(&ShareSheet::Current()), nullptr);
}

}  // namespace
}  // namespace engine
