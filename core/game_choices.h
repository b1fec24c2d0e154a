#pragma once
// The game's own lists: the mod and map it ships, and the texts its choice fields know, each
// with the commands it adds. The options' table offers them and the command line sends them.
#include <array>
#include <string_view>

namespace vesk::game {

// A mod and a user map that the game ships: what the mod and map fields offer at first.
inline constexpr std::string_view kShippedMod = "boltcutter";
inline constexpr std::string_view kShippedUserMap = "game/mptollhouse";

// A choice field's text mapped to the commands it adds. Matching is exact and case-sensitive.
struct ChoiceRow {
  std::string_view text;
  std::string_view fragment;
};

inline constexpr auto kQualityTable = std::to_array<ChoiceRow>({
    {"Low", "+exec lowquality.cfg "},
    {"Medium", "+exec mediumquality.cfg "},
    {"High", "+exec highquality.cfg "},
    {"Ultra", "+exec ultraquality.cfg "},
});

inline constexpr auto kFilteringTable = std::to_array<ChoiceRow>({
    {"Nearest", "+image_filter GL_NEAREST "},
    {"Linear", "+image_filter GL_LINEAR "},
    {"Bilinear", "+image_filter GL_LINEAR_MIPMAP_NEAREST "},
    {"Trilinear", "+image_filter GL_LINEAR_MIPMAP_LINEAR "},
});

inline constexpr auto kScreenSizeTable = std::to_array<ChoiceRow>({
    {"320x240", "+seta r_mode 0 "},
    {"400x300", "+seta r_mode 1 "},
    {"512x384", "+seta r_mode 2 "},
    {"640x480", "+seta r_mode 3 "},
    {"800x600", "+seta r_mode 4 "},
    {"1024x768", "+seta r_mode 5 "},
    {"1152x864", "+seta r_mode 6 "},
    {"1280x1024", "+seta r_mode 7 "},
    {"1600x1200", "+seta r_mode 8 "},
});

inline constexpr auto kAspectTable = std::to_array<ChoiceRow>({
    {"4:3", "+seta r_aspectratio 0 "},
    {"16:9", "+seta r_aspectratio 1 "},
    {"16:10", "+seta r_aspectratio 2 "},
});

// The game's levels by title; the titles are also the level choice's list, in this order.
inline constexpr auto LevelTable = std::to_array<ChoiceRow>({
    {"Amber Gate", "+map game/tollhouse.map "},
    {"Quiet Lanterns", "+map game/cisterna.map "},
    {"Copper Line", "+map game/cisternb.map "},
    {"The Long Stair", "+map game/veldta.map "},
    {"Hollow Signal", "+map game/cisternc.map "},
    {"Glass Orchard", "+map game/cisternd.map "},
    {"Broken Keel", "+map game/wreckyard.map "},
    {"Tidewater", "+map game/wreckyardboss.map "},
    {"Ninth Bell", "+map game/veldtb.map "},
    {"Ember Road", "+map game/ferrya.map "},
    {"Old Ledger", "+map game/ferryb.map "},
    {"Paper Masks", "+map game/foundrya.map "},
    {"Mara", "+map game/foundryb.map "},
    {"The Grey Mill", "+map game/overgate.map "},
    {"Second Wind", "+map game/threshera.map "},
    {"Under Glass", "+map game/thresherb.map "},
    {"Climb", "+map game/spirea.map "},
    {"Weight of Air", "+map game/spireb.map "},
    {"Loose Threads", "+map game/farewellx.map "},
    {"Ash Promise", "+map game/veldtc.map "},
    {"The Warden's Hall", "+map game/wardenhold.map "},
    {"Last Lullaby", "+map game/cupolaboss.map "},
});

}  // namespace vesk::game
