#pragma once
// The names of the main window's controls, in one place. An option is keyed by the name of the
// control that shows it, and the settings file and the window know it by that name too; code
// says what an option is about and leaves the name to this file.
#include <string_view>

namespace vesk {

namespace opt {

// Check boxes.
inline constexpr std::string_view QualityOverride = "Check1";
inline constexpr std::string_view QuickConsole = "Check2";
inline constexpr std::string_view StartLevel = "Check3";
inline constexpr std::string_view SkipIntro = "Check4";
inline constexpr std::string_view EnableMods = "Check5";
inline constexpr std::string_view ResolutionOverride = "Check6";
inline constexpr std::string_view LowMemory = "Check7";
inline constexpr std::string_view ReloadScripts = "Check8";
inline constexpr std::string_view FovOverride = "Check9";
inline constexpr std::string_view DeveloperMode = "Check10";
inline constexpr std::string_view StartUserMap = "Check11";
inline constexpr std::string_view LoadQuicksave = "Check12";
inline constexpr std::string_view LastLullabyFix = "Check13";
inline constexpr std::string_view CullBackFaces = "Check14";
inline constexpr std::string_view ThirdPersonDeath = "Check15";
inline constexpr std::string_view NoMuzzleFlash = "Check16";
inline constexpr std::string_view DisableSound = "Check17";
inline constexpr std::string_view LaunchMod = "Check18";
inline constexpr std::string_view NoBlood = "Check19";
inline constexpr std::string_view LagOMeter = "Check20";
inline constexpr std::string_view ThirdPersonView = "Check21";
inline constexpr std::string_view RefreshRateOverride = "Check22";
inline constexpr std::string_view ShowFps = "Check23";
inline constexpr std::string_view LowQualitySound = "Check24";
inline constexpr std::string_view NoMessages = "Check25";
inline constexpr std::string_view FilteringOverride = "Check26";
inline constexpr std::string_view Jitter = "Check27";
inline constexpr std::string_view AspectRatioOverride = "Check28";

// Choice fields.
inline constexpr std::string_view Level = "Combo1";
inline constexpr std::string_view Quality = "Combo2";
inline constexpr std::string_view ScreenSize = "Combo3";
inline constexpr std::string_view Filtering = "Combo4";
inline constexpr std::string_view AspectRatio = "Combo5";

// Text fields.
inline constexpr std::string_view ModFolder = "Text1";
inline constexpr std::string_view UserMap = "Text2";
inline constexpr std::string_view Fov = "Text3";
inline constexpr std::string_view RefreshRate = "Text5";

}  // namespace opt

// The window's controls that hold no option.
namespace ctl {

inline constexpr std::string_view Picture = "Image1";
inline constexpr std::string_view TitleLabel = "Label1";
inline constexpr std::string_view Launch = "Command1";
inline constexpr std::string_view BackupConfig = "Command2";
inline constexpr std::string_view ResetConfig = "Command3";
inline constexpr std::string_view ResetOptions = "Command4";
inline constexpr std::string_view RestoreBackup = "Command5";
inline constexpr std::string_view VideoFrame = "Frame3";
inline constexpr std::string_view LittleChangesFrame = "Frame4";
inline constexpr std::string_view ModdingFrame = "Frame5";

}  // namespace ctl

}  // namespace vesk
