/*
 * Turns a share request into an Android chooser, built through JNI calls, or into clipboard text
 * on other platforms. Callers reach the sheet through one unowned pointer, which gives way to a
 * built-in system sheet while it is null. An intent names its action and extras by Java constant
 * rather than by value: the Android path resolves them at run time, and the desktop path only
 * looks up the text extra by name.
 */
#include "engine/platform/ShareSheet.h"

#include <SDL.h>

#include "engine/core/Log.h"

#ifdef __ANDROID__
#include <jni.h>
#endif

namespace engine {

namespace {

ShareSheet* current = nullptr;

#ifdef __ANDROID__
// The intent built and shown through the Java classes, as an Android app would in Java.
ShareOutcome ShowOnAndroid(const ShareIntent& intent) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (env == nullptr || activity == nullptr) {
    LogWarning("share: no Android activity to share from");
    return ShareOutcome::Failed;
  }
  // Local references made from here on are released together by PopLocalFrame, so the calls below
  // need not delete each one. The 16 is room guaranteed up front.
  env->PushLocalFrame(16);
  jclass intentClass = env->FindClass("android/content/Intent");
  jmethodID construct = env->GetMethodID(intentClass, "<init>", "()V");
  jobject sendIntent = env->NewObject(intentClass, construct);
  // Reads a constant of the Java class by its field name: "ACTION_SEND" becomes the value of
  // Intent.ACTION_SEND, "android.intent.action.SEND".
  auto staticString = [&](const std::string& field) {
    jfieldID id = env->GetStaticFieldID(intentClass, field.c_str(), "Ljava/lang/String;");
    return env->GetStaticObjectField(intentClass, id);
  };
  jmethodID setAction =
      env->GetMethodID(intentClass, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;");
  env->CallObjectMethod(sendIntent, setAction, staticString(intent.action));
  jmethodID setType =
      env->GetMethodID(intentClass, "setType", "(Ljava/lang/String;)Landroid/content/Intent;");
  env->CallObjectMethod(sendIntent, setType, env->NewStringUTF(intent.type.c_str()));
  jmethodID putExtra = env->GetMethodID(
      intentClass, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;");
  for (const auto& [name, value] : intent.extras) {
    env->CallObjectMethod(sendIntent, putExtra, staticString(name),
                          env->NewStringUTF(value.c_str()));
  }
  jmethodID createChooser = env->GetStaticMethodID(
      intentClass, "createChooser",
      "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;");
  jobject chooser = env->CallStaticObjectMethod(intentClass, createChooser, sendIntent,
                                                env->NewStringUTF(intent.chooserTitle.c_str()));
  jclass activityClass = env->GetObjectClass(activity);
  jmethodID startActivity =
      env->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V");
  env->CallVoidMethod(activity, startActivity, chooser);
  ShareOutcome outcome = ShareOutcome::SheetShown;
  // startActivity reports failure by throwing, and the exception stays pending in env until it is
  // cleared; most JNI calls may not be made while one is pending.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    LogWarning("share: the share sheet could not be shown");
    outcome = ShareOutcome::Failed;
  }
  env->DeleteLocalRef(activity);
  env->PopLocalFrame(nullptr);
  return outcome;
}
#endif

}  // namespace

ShareIntent ShareIntent::PlainText(std::string subject, std::string text) {
  ShareIntent intent;
  intent.action = kSendAction;
  intent.type = kPlainText;
  intent.extras = {{std::string(kSubjectExtra), std::move(subject)},
                   {std::string(kTextExtra), std::move(text)}};
  intent.chooserTitle = kChooserTitle;
  return intent;
}

std::string ShareIntent::Extra(std::string_view name) const {
  for (const auto& [field, value] : extras) {
    // If a name occurs twice, the first value is returned here, whereas on Android the later
    // putExtra replaces the earlier one.
    if (field == name) return value;
  }
  return {};
}

ShareSheet::~ShareSheet() {
  // A sheet that is not current leaves the pointer alone, so destroying an old one cannot unset
  // its replacement.
  if (current == this) current = nullptr;
}

ShareSheet& ShareSheet::Current() {
  if (current != nullptr) return *current;
  static SystemShareSheet system;
  return system;
}

// Takes no ownership; null brings back the system sheet.
void ShareSheet::SetCurrent(ShareSheet* sheet) { current = sheet; }

ShareOutcome SystemShareSheet::Show(const ShareIntent& intent) {
#ifdef __ANDROID__
  return ShowOnAndroid(intent);
#else
  // A desktop has no share sheet: the text goes to the clipboard, ready to paste. The
  // clipboard belongs to the video subsystem; headless there is none.
  const std::string text = intent.Extra(ShareIntent::kTextExtra);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    LogWarning("share: no clipboard without a video subsystem; the shared text is: {}", text);
    return ShareOutcome::Failed;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    LogWarning("share: no clipboard ({}); the shared text is: {}", SDL_GetError(), text);
    return ShareOutcome::Failed;
  }
  Log("share: copied to the clipboard: {}", text);
  return ShareOutcome::Copied;
#endif
}

}  // namespace engine
