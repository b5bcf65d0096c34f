#pragma once
// The menus' pictures of items and courses: every character, vehicle, trap and kit, the twenty
// course previews and the built-in custom maps, rendered from the game's own content.
//
// Each slot is filled at once with a sprite whose texture shows a plain card until the picture
// arrives; the pictures are then drawn a few frames apart after the first menu frame (the ones
// on screen first) and kept in the data folder under "pictures/<version>/", the version a hash
// of the content that draws them, so they are drawn once per version. Without a GL renderer
// (headless runs) nothing is drawn and the cards stay.
#include <string>

namespace td {

class GameAsset;
class MainMenuAsset;
class PictureBaker;

/// Picture sizes in pixels.
inline constexpr int kItemPictureSize = 256;
inline constexpr int kCoursePictureWidth = 480, kCoursePictureHeight = 270;
inline constexpr int kCustomMapPictureSize = 512;

/// Fills the item slots of `items` (characters, vehicles, traps, kits; the score categories
/// are left as they are), the course previews and reward items of `menu`, and registers the
/// picture resources "ScreenShotLevel<N>" of the built-in custom maps. Starts the drawing.
void FillItemPictures(GameAsset& items, MainMenuAsset& menu);
/// The baker behind the pictures (null before FillItemPictures).
PictureBaker* ItemPictureBaker();
/// The version the pictures are kept under: a hash of what draws them.
std::string PictureContentVersion();

} // namespace td
