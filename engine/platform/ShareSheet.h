#pragma once
// The device's share sheet for a short text. On Android it is the system's chooser for an
// ACTION_SEND intent of plain text with a subject and a text extra; on the desktop the text
// goes to the clipboard (where a video subsystem is up) and the console says so. Game code calls
// ShareSheet::Current().

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What is shared, in the terms of an Android intent.
struct ShareIntent {
  static constexpr std::string_view kIntentClass = "android.content.Intent";
  static constexpr std::string_view kSendAction = "ACTION_SEND";
  static constexpr std::string_view kPlainText = "text/plain";
  static constexpr std::string_view kSubjectExtra = "EXTRA_SUBJECT";
  static constexpr std::string_view kTextExtra = "EXTRA_TEXT";
  static constexpr std::string_view kChooserTitle = "Share Via";

  // A plain-text send with a subject and a text, shown through the "Share Via" chooser.
  static ShareIntent PlainText(std::string subject, std::string text);
  // The value of an extra by its field name ("EXTRA_TEXT"), empty when absent.
  std::string Extra(std::string_view name) const;

  std::string action;  // a static field name of the intent class
  std::string type;
  std::vector<std::pair<std::string, std::string>> extras;  // field name, value
  std::string chooserTitle;
};

// What became of a share, for the player to be told.
enum class ShareOutcome : std::int32_t {
  SheetShown = 0,  // the system's sheet is up: it is the answer
  Copied = 1,      // the text is on the clipboard
  Failed = 2,      // neither (logged)
};

class ShareSheet {
 public:
  ShareSheet() = default;
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;
  virtual ~ShareSheet();

  // Hands the intent over; what the player then picks is not observed.
  virtual ShareOutcome Show(const ShareIntent& intent) = 0;

  // The process-wide sheet: the platform's unless one is set. A sheet that is destroyed
  // while current stops being current.
  static ShareSheet& Current();
  static void SetCurrent(ShareSheet* sheet);
};

// The platform's: the Android chooser, or the clipboard on the desktop.
class SystemShareSheet : public ShareSheet {
 public:
  ShareOutcome Show(const ShareIntent& intent) override;
};

// Shares nothing and remembers each intent (tests).
class RecordingShareSheet : public ShareSheet {
 public:
  ShareOutcome Show(const ShareIntent& intent) override {
    shown_.push_back(intent);
    return outcome_;
  }
  const std::vector<ShareIntent>& Shown() const { return shown_; }
  // What Show() answers; the desktop's answer unless set.
  void Outcome(ShareOutcome outcome) { outcome_ = outcome; }

 private:
  std::vector<ShareIntent> shown_;
  ShareOutcome outcome_ = ShareOutcome::Copied;
};

}  // namespace engine
