// The map editor in a booted game: placing, dragging, copying and deleting objects, the handles,
// the overlap masks, the camera and a stored map opened again.
#include "EditorFixture.h"

#include "content/editor/EditorTemplates.h"
#include "content/traps/TrapTemplates.h"
#include "game/traps/ClickSetTrap.h"

#include "engine/core/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/editor/CheckColliderMask.h"
#include "game/editor/ObjectInfo.h"
#include "game/editor/RotateOb.h"
#include "game/editor/ScaleOb.h"
#include "game/editor/ScreenshotController.h"
#include "game/editor/UIEditorMode.h"
#include "game/editor/UITrapEditor.h"
#include "game/traps/TurnItem.h"

#include <cmath>

namespace td::test {

namespace {

// Walks the direct children of spawnsParent and passes over one that is marked destroyed but still
// listed there. The character is not counted: a new map holds a Stickman and still gives 0.
int TrapCount(EditorManager& editor) {
    int n = 0;
    for (Transform* t : editor.spawnsParent->transform().children()) n += t->gameObject()->IsDestroyed() ? 0 : 1;
    return n;
}

// A null object, or one without ScaleOb, gives false. Where ScaleOb has no ScaleDirection group of
// arrows, canEdit alone decides; otherwise the group must be active as well.
bool HandlesShown(GameObject* ob) {
    auto* handles = ob ? ob->GetComponent<ScaleOb>() : nullptr;
    return handles && handles->canEdit && (!handles->ScaleDirection || handles->ScaleDirection->activeSelf());
}

// Gives null where no child carries a mask. Callers use the result unchecked, so pass an object
// that has one.
CheckColliderMask* MaskOf(GameObject* ob) { return ob->GetComponentInChildren<CheckColliderMask>(true); }

} // namespace

// Checks the state that the other tests build on: an empty spawnsParent, a Stickman at the origin
// and a camera centred on it.
TEST_F(EditorTest, ANewMapHasTheStickmanAtTheOriginAndEveryTemplate) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    // Each size is checked together with an absent type, since a count alone would not tell if one
    // type had taken another's place.
    EXPECT_EQ(editor->dictTrap.size(), 15u);
    EXPECT_EQ(editor->dictTrap.count(TrapType::BrickWall), 0u);
    EXPECT_EQ(editor->dictCharacter.size(), 8u);
    EXPECT_EQ(editor->dictCharacter.count(CharacterType::Ironman), 0u);
    GameObject* character = editor->currentCharacter.Get();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->name(), "Stickman");
    EXPECT_EQ(character->transform().position(), Vec3(0));
    EXPECT_EQ(TrapCount(*editor), 0);
    // The camera starts on the character.
    Vec3 camera = View()->transform().position();
    // x is left out: the camera looks along that axis onto the plane x = 0, so y and z alone
    // decide what stands in the middle.
    EXPECT_FLOAT_EQ(camera.y, 0);
    EXPECT_FLOAT_EQ(camera.z, 0);
}

// Spawns the types one after another without deleting any, so the objects pile up on one spot.
// Each Spawn must select its new object, which is how the loop gets hold of it through
// currentObject.
TEST_F(EditorTest, EachTrapTypeSpawnsInTheMiddleOfTheViewOnThePlane) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    // Away from the origin, so the view's middle is not the default place.
    View()->transform().SetPosition(Vec3(40, 6, -12));
    int spawned = 0;
    for (TrapType type : EditorManager::EditorTrapTypes()) {
        SCOPED_TRACE(std::string(TrapTypeName(type)));
        editor->Spawn(type);
        GameObject* ob = editor->currentObject.Get();
        ASSERT_NE(ob, nullptr);
        ++spawned;
        EXPECT_EQ(ob->transform().parent(), &editor->spawnsParent->transform());
        // y and z come from the camera and x from the plane: a view at (40, 6, -12) gives (0, 6,
        // -12).
        EXPECT_EQ(ob->transform().position(), Vec3(0, 6, -12));
        ASSERT_NE(ob->GetComponent<ObjectInfo>(), nullptr);
        EXPECT_EQ(ob->GetComponent<ObjectInfo>()->TrapType, type);
        EXPECT_EQ(editor->currentTrapType, type);
        // Read before a frame has run, so this catches handles that come up at once; five frames
        // later they must be there.
        EXPECT_FALSE(HandlesShown(ob));
        Frames(5);  // the handles come a moment later
        EXPECT_TRUE(HandlesShown(ob));
    }
    // The earlier traps must outlive each later Spawn, so the children add up to the number of
    // types tried.
    EXPECT_EQ(TrapCount(*editor), spawned);
}

// The character is moved off the origin first, so that a newcomer placed at a default spot could
// not pass for one that took over the place of the last.
TEST_F(EditorTest, ChoosingACharacterReplacesTheOneInPlace) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->currentCharacter->transform().SetPosition(Vec3(0, 3, -4));
    editor->Spawn(CharacterType::StickPirate);
    GameObject* pirate = editor->currentCharacter.Get();
    ASSERT_NE(pirate, nullptr);
    EXPECT_EQ(pirate->name(), "StickPirate");
    EXPECT_EQ(editor->currentObject.Get(), pirate);
    EXPECT_EQ(pirate->transform().position(), Vec3(0, 3, -4));
    // dictCharacter holds the objects of all the characters, so exactly one active entry means the
    // former character was switched off.
    int active = 0;
    for (auto& [type, c] : editor->dictCharacter) active += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

// Drags a copy, since a copy starts at x = 1 and so shows that the drag brings it back to the
// plane. The expected travel is worked out from the same two pixels that the pointer visits.
TEST_F(EditorTest, DraggingAnObjectMovesItOnlyInYAndZ) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    // Moves the character out from under the pointer, which will press close to the origin.
    editor->currentCharacter->transform().SetPosition(Vec3(0, -6, 0));
    editor->Spawn(TrapType::Cube);
    GameObject* cube = editor->currentObject.Get();
    Frames(5);
    // A copy stands off the plane until it is dragged.
    editor->DuplicateObject();
    GameObject* copy = editor->currentObject.Get();
    ASSERT_NE(copy, cube);
    // The cube was spawned at the origin, under the starting camera, so the copy stands at (1, 1,
    // 1).
    EXPECT_EQ(copy->transform().position(), cube->transform().position() + Vec3(1, 1, 1));
    Frames(5);
    // Kept from before the press, to be compared after the release: the same drag on empty space
    // would pan the view.
    Vec3 camera = View()->transform().position();

    Vec3 start = copy->transform().position();
    Vec2 from = Pixel(start), to = from + Vec2(120, -60);
    // Measured as a difference between two points of the plane, so it holds at any zoom or screen
    // size. Pixels count upwards, so (120, -60) is a move towards +z and -y.
    Vec3 travel = WorldAt(to) - WorldAt(from);
    DragPointer(from, to);
    Vec3 end = copy->transform().position();
    EXPECT_FLOAT_EQ(end.x, 0);
    // The object must move by the pointer's travel from where it stood, within a millimetre. The
    // frames that DragPointer holds still before the release give it time to arrive.
    EXPECT_NEAR(end.y, start.y + travel.y, 1e-3);
    EXPECT_NEAR(end.z, start.z + travel.z, 1e-3);
    EXPECT_EQ(editor->currentObject.Get(), copy);
    EXPECT_FALSE(EditorManager::isMoveObject);  // let go
    // Holding an object never moves the camera.
    EXPECT_EQ(View()->transform().position(), camera);
}

// Hiding the handles and dropping the selection are separate things: a press on empty space does
// the first and not the second.
TEST_F(EditorTest, PressingOnEmptySpaceHidesTheHandlesAndKeepsTheSelection) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->Spawn(TrapType::TNT);
    GameObject* tnt = editor->currentObject.Get();
    Frames(5);
    ASSERT_TRUE(HandlesShown(tnt));
    // Well away from the origin, where both the TNT and the character stand, so the press hits
    // neither.
    Vec2 empty = Pixel(Vec3(0, 4, -8));
    Press(empty);
    Release();
    EXPECT_FALSE(HandlesShown(tnt));
    EXPECT_EQ(editor->currentObject.Get(), tnt);
    // DeleteObject works on currentObject, so a count of 0 shows that the kept selection still
    // serves the buttons after its handles are gone.
    editor->DeleteObject();
    Frames(1);
    EXPECT_EQ(TrapCount(*editor), 0);
}

// Covers what a copy takes along, then what a deletion leaves behind, then both calls with the
// character selected.
TEST_F(EditorTest, DuplicateCopiesTheTrapAndDeleteRemovesItButNeverTheCharacter) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->Spawn(TrapType::Spin);
    GameObject* spin = editor->currentObject.Get();
    // Scale, angle and direction are all changed before copying, so a copy made from the bare
    // template would fail the checks below.
    spin->transform().SetLocalScale(Vec3(1.5f));
    spin->transform().SetEulerAngles(Vec3(20, 0, 0));
    Frames(5);
    editor->ChangeDirectionRotate();
    editor->DuplicateObject();
    GameObject* copy = editor->currentObject.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, spin);
    // The copy carries the plain name of its type, with no suffix added for being a copy.
    EXPECT_EQ(copy->name(), "Spin");
    EXPECT_EQ(copy->transform().localScale(), Vec3(1.5f));
    EXPECT_NEAR(copy->transform().eulerAngles().x, 20, 1e-3);
    // The direction lives in two places: the flag in ObjectInfo and IsPrevert on the part that
    // turns. Both must come along, or the copy would turn one way and be recorded as turning the
    // other.
    EXPECT_TRUE(copy->GetComponent<ObjectInfo>()->ChangeDirectionRotate);
    EXPECT_TRUE(copy->GetComponentInChildren<TurnItem>(true)->IsPrevert);
    EXPECT_EQ(TrapCount(*editor), 2);

    // DuplicateObject selected the copy, so this removes the copy and leaves the first Spin, which
    // is the one still counted at the end.
    editor->DeleteObject();
    Frames(1);
    EXPECT_EQ(TrapCount(*editor), 1);
    EXPECT_EQ(editor->currentObject.Get(), nullptr);

    // The character can be neither deleted nor copied.
    editor->Spawn(CharacterType::Stickman);
    // Choosing the character made it currentObject, so both calls really act on it. Without that
    // Spawn the selection would be null after the deletion above and the test would show nothing.
    editor->DeleteObject();
    editor->DuplicateObject();
    Frames(1);
    EXPECT_NE(editor->currentCharacter.Get(), nullptr);
    EXPECT_TRUE(editor->currentCharacter->activeInHierarchy());
    EXPECT_EQ(TrapCount(*editor), 1);
}

// Follows the button's visibility through a change of selection, and the direction through two
// presses: false, true, false.
TEST_F(EditorTest, TheDirectionButtonShowsForTurningTrapsAndReversesThem) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->rotateBtn.Get(), nullptr);
    editor->Spawn(TrapType::Fan);
    Frames(5);
    EXPECT_TRUE(editor->rotateBtn->activeSelf());
    // Fetched once and read before and after the change, so the same part is seen to reverse in
    // place.
    TurnItem* blades = editor->currentObject->GetComponentInChildren<TurnItem>(true);
    ASSERT_NE(blades, nullptr);
    EXPECT_FALSE(blades->IsPrevert);
    editor->ChangeDirectionRotate();
    // The moving part and the record in ObjectInfo are changed by the same call and are checked
    // together.
    EXPECT_TRUE(blades->IsPrevert);
    EXPECT_TRUE(editor->currentObject->GetComponent<ObjectInfo>()->ChangeDirectionRotate);
    editor->ChangeDirectionRotate();
    EXPECT_FALSE(editor->currentObject->GetComponent<ObjectInfo>()->ChangeDirectionRotate);
    editor->Spawn(TrapType::TNT);
    Frames(5);
    EXPECT_FALSE(editor->rotateBtn->activeSelf());

    // Choosing a character after a turning trap: the button goes with the trap's selection.
    editor->Spawn(TrapType::Spin);
    Frames(5);
    EXPECT_TRUE(editor->rotateBtn->activeSelf());
    // Spin is selected with the button showing, so the character has to take it away; a button
    // that was hidden already would prove nothing.
    editor->Spawn(CharacterType::StickSanta);
    Frames(1);
    EXPECT_FALSE(editor->rotateBtn->activeSelf());
}

// The handle dragged, the pointer's travel in pixels, and what the object's scale does.
struct StretchCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    TrapType type;
    // Matched against ScaleDirection::direction to find the arrow to grab.
    DirectionE handle;
    // y counts upwards on the screen, so {0, 70} is an upward drag; x to the right is +z in the
    // world.
    Vec2 travel;
    int axis;       // 1 y, 2 z, -1 all three evenly
    int sign;       // +1 grows, -1 shrinks, 0 unchanged
};

class EditorStretchTest : public EditorTest, public ::testing::WithParamInterface<StretchCase> {};

// Finds the arrow for the case's direction, drags it and compares the scale before and after. For
// a one-sided stretch it also rebuilds both sides of the object from its centre and scale, to see
// that one stayed and the other followed the pointer.
TEST_P(EditorStretchTest, AHandleStretchesItsAxisByThePointersTravel) {
    const StretchCase& c = GetParam();
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    // Keeps the character clear of the object, which will be spawned at (0, 4, 4) in the middle of
    // the view set next.
    editor->currentCharacter->transform().SetPosition(Vec3(0, -8, -8));
    View()->transform().SetPosition(Vec3(40, 4, 4));
    editor->Spawn(c.type);
    GameObject* ob = editor->currentObject.Get();
    Frames(5);
    auto* handles = ob->GetComponent<ScaleOb>();
    GameObject* handle = nullptr;
    // Children without a ScaleDirection component are passed over; if no arrow has the wanted
    // direction, handle stays null and the test stops below.
    for (Transform* t : handles->ScaleDirection->transform().children())
        if (auto* d = t->gameObject()->GetComponent<ScaleDirection>(); d && d->direction == c.handle) handle = t->gameObject();
    ASSERT_NE(handle, nullptr);
    // Grab the arrow just beyond the handle's foot, on the side it points to.
    Vec3 foot = handle->transform().position();
    // Unit vector from the object's centre through the grabbed side: Up is +y, Down -y, Right +z,
    // and Left, the case that remains, -z.
    Vec3 out = c.handle == DirectionE::Up ? Vec3(0, 1, 0) : c.handle == DirectionE::Down ? Vec3(0, -1, 0)
             : c.handle == DirectionE::Right ? Vec3(0, 0, 1) : Vec3(0, 0, -1);
    Vec2 from = Pixel(foot + out * 0.35f);
    const Vec3 before = ob->transform().localScale();
    // The side across from the handle lies one whole scale behind the foot, as the body is one
    // unit wide at scale 1. With Up and a y scale of 2 it is the foot minus (0, 2, 0). It is taken
    // before the drag and must be found again after it.
    const Vec3 fixedSide = foot - out * (c.handle == DirectionE::Up || c.handle == DirectionE::Down ? before.y : before.z);
    DragPointer(from, from + c.travel, 12);
    const Vec3 after = ob->transform().localScale();
    EXPECT_FLOAT_EQ(ob->transform().position().x, 0);
    // An even stretch has no fixed side, so this case ends here, before the checks on the sides.
    if (c.axis == -1) {
        EXPECT_GT(after.z, before.z);
        // The three axes must gain the same amount, not the same ratio. Scales that start out
        // unequal would keep their differences.
        EXPECT_NEAR(after.x - before.x, after.y - before.y, 1e-4);
        EXPECT_NEAR(after.y - before.y, after.z - before.z, 1e-4);
        return;
    }
    // Picks out the stretched axis as was and now, and the change of the other in-plane axis,
    // which must be zero along with x.
    float was = c.axis == 1 ? before.y : before.z, now = c.axis == 1 ? after.y : after.z;
    float other = c.axis == 1 ? after.z - before.z : after.y - before.y;
    EXPECT_FLOAT_EQ(other, 0);
    EXPECT_FLOAT_EQ(after.x, before.x);
    // The pointer moved almost wholly across the handle's axis, for instance 2 pixels along and 80
    // across, and that must leave the scale exactly as it was.
    if (c.sign == 0) {
        EXPECT_FLOAT_EQ(now, was);
        return;
    }
    EXPECT_EQ(now > was, c.sign > 0) << was << " -> " << now;
    // One side stretches: the opposite side stays, the grabbed side ends under the pointer.
    Vec3 oppositeNow = handles->Obj->transform().position() -
                       out * 0.5f * (c.axis == 1 ? after.y : after.z);
    // The product with out keeps only the distance along the handle's axis. A scale that changed
    // without the centre moving by half as much would show up here.
    EXPECT_NEAR(glm::dot(oppositeNow - fixedSide, out), 0, 0.05f);
    // Growing, the grabbed side catches up with the pointer (a shrink steps by the same
    // distance and may pass it).
    if (c.sign < 0) return;
    // The centre plus half the new scale gives the grabbed side, the mirror image of the opposite
    // side worked out above.
    Vec3 grabbedNow = handles->Obj->transform().position() + out * 0.5f * now;
    Vec3 pointer = WorldAt(from + c.travel);
    // Far looser than the check on the fixed side, because the side follows in steps and need not
    // stop exactly at the pointer.
    EXPECT_NEAR(glm::dot(grabbedNow - pointer, out), 0, 0.6f);
}

// The first four cases pull each arrow outwards, and UpShrinks pushes one back by 12 pixels. In
// the two Ignores cases the pointer goes sideways to its arrow. The Saw case has axis -1, where
// one arrow must grow all three axes.
INSTANTIATE_TEST_SUITE_P(
    Handles, EditorStretchTest,
    ::testing::Values(StretchCase{"UpGrows", TrapType::Cube, DirectionE::Up, {0, 70}, 1, +1},
                      StretchCase{"DownGrows", TrapType::Cube, DirectionE::Down, {0, -70}, 1, +1},
                      StretchCase{"RightGrows", TrapType::Cube, DirectionE::Right, {90, 0}, 2, +1},
                      StretchCase{"LeftGrows", TrapType::Cube, DirectionE::Left, {-90, 0}, 2, +1},
                      StretchCase{"UpShrinks", TrapType::Cube, DirectionE::Up, {0, -12}, 1, -1},
                      StretchCase{"RightIgnoresAnUpwardDrag", TrapType::Cube, DirectionE::Right, {2, 80}, 2, 0},
                      StretchCase{"UpIgnoresASidewaysDrag", TrapType::Cube, DirectionE::Up, {80, 2}, 1, 0},
                      StretchCase{"EvenlyGrowsAllThree", TrapType::Saw, DirectionE::Right, {90, 0}, -1, +1}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

// Lowers the limit on the object's own handles, then drags the right arrow much further than that
// limit needs, once for a one-sided stretch and once for an even one.
TEST_F(EditorTest, StretchingStopsAtTheScaleLimits) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->currentCharacter->transform().SetPosition(Vec3(0, -8, -8));
    struct Limit {
        TrapType type;
        DirectionE handle;
        float maxScale;
    };
    for (const Limit& l : {Limit{TrapType::Cube, DirectionE::Right, 2.0f}, Limit{TrapType::Saw, DirectionE::Right, 1.1f}}) {
        SCOPED_TRACE(std::string(TrapTypeName(l.type)));
        View()->transform().SetPosition(Vec3(40, 0, 0));
        editor->Spawn(l.type);
        GameObject* ob = editor->currentObject.Get();
        Frames(5);
        auto* handles = ob->GetComponent<ScaleOb>();
        // Set after the handles are up and before the press, so that the whole drag runs under
        // this limit.
        handles->maxScaleValue = l.maxScale;
        Vec2 from = Pixel(handles->rightDirection->transform().position() + Vec3(0, 0, 0.35f));
        DragPointer(from, from + Vec2(400, 0), 30);
        // A step may pass the limit; none comes after it.
        float z = ob->transform().localScale().z;
        // Shows that the drag went far enough to meet the limit; without it, the upper bound alone
        // would pass for an object that never grew.
        EXPECT_GE(z, l.maxScale);
        // The room for one last step differs by type: the Cube must end below 2 + 3 = 5 and the
        // Saw below 1.1 + 0.1 = 1.2.
        EXPECT_LT(z, l.maxScale + (l.type == TrapType::Cube ? 3.0f : 0.1f));
        // Both rounds spawn at the origin, so the first object has to be gone before the next
        // arrow is grabbed there.
        editor->DeleteObject();
        Frames(2);
    }
}

// Leads the pointer round the pivot on a circle and checks three things: the ramp keeps its
// distance from the pivot, the pivot stays at its height, and the angle fits the turning speed.
TEST_F(EditorTest, TheRotateHandleTurnsTheObjectAboutItsPivotWithThePointer) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->currentCharacter->transform().SetPosition(Vec3(0, -8, -8));
    editor->Spawn(TrapType::Ramp);
    GameObject* ramp = editor->currentObject.Get();
    Frames(5);
    RotateOb* handle = ramp->GetComponentInChildren<RotateOb>(true);
    ASSERT_NE(handle, nullptr);
    // Both are measured before the press, as the rest state that the turn must preserve.
    const Vec3 pivot = handle->pivot->transform().position();
    const float reach = glm::distance(ramp->transform().position(), pivot);
    Transform* dial = handle->transform().Find("Dial");
    Vec2 grab = Pixel(dial->position());
    Vec2 centre = Pixel(pivot);
    // Round the pivot the way a clock's hands do not: the ramp turns the same way on screen.
    Press(grab);
    // The flag is shared by the whole editor. It must be up while the handle is held and down
    // again after the release.
    EXPECT_TRUE(EditorManager::isRotateOb);
    Vec2 arm = grab - centre;
    constexpr int kFrames = 30;
    for (int i = 1; i <= kFrames; ++i) {
        // 0.04 radians a frame makes 1.2 radians after 30 frames, about 69 degrees, so the pointer
        // keeps close to the 70 degrees that the ramp can turn in that time.
        float a = 0.04f * float(i);
        // Turns the arm from pivot to grab point by the angle a, anticlockwise since y counts
        // upwards. Each point is worked out from the first arm rather than the last one, so
        // rounding does not add up.
        Vec2 p = centre + Vec2(arm.x * std::cos(a) - arm.y * std::sin(a), arm.x * std::sin(a) + arm.y * std::cos(a));
        MoveTo(p);
    }
    Release();
    EXPECT_FALSE(EditorManager::isRotateOb);
    EXPECT_NEAR(glm::distance(ramp->transform().position(), pivot), reach, 1e-3);
    EXPECT_NEAR(handle->pivot->transform().position().y, pivot.y, 1e-3);
    // 140 degrees a second for the frames the pointer moved: about 70 degrees.
    Vec3 up = ramp->transform().up();
    // Anticlockwise on the screen takes the up vector from +y towards -z, hence the minus sign.
    // After 70 degrees up is about (0, 0.34, -0.94), and atan2(0.94, 0.34) gives 70 back.
    float turned = glm::degrees(std::atan2(-up.z, up.y));
    // The tolerance of 6 degrees is worth about two and a half frames of turning, for the frames
    // at the start and end of the drag.
    EXPECT_NEAR(turned, 140.0f * kFrames * kFrame, 6.0f);
    // An up vector that stays in the plane x = 0 shows that the ramp did not tip towards the
    // camera or away from it.
    EXPECT_NEAR(up.x, 0, 1e-4);
}

// The counterpart of the test above: the handle is held, but the pointer only trembles, and the
// ramp must not creep.
TEST_F(EditorTest, ARotateHandleIgnoresTinyPointerMoves) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->currentCharacter->transform().SetPosition(Vec3(0, -8, -8));
    editor->Spawn(TrapType::Ramp);
    GameObject* ramp = editor->currentObject.Get();
    Frames(5);
    RotateOb* handle = ramp->GetComponentInChildren<RotateOb>(true);
    Vec2 grab = Pixel(handle->transform().Find("Dial")->position());
    // The moves that follow swing between one pixel to the right and the grab point itself. The
    // pointer thus keeps moving for ten frames and never gets more than a pixel away.
    Press(grab);
    // One pixel is about 0.03 m at this zoom.
    for (int i = 1; i <= 10; ++i) MoveTo(grab + Vec2(float(i % 2), 0));
    Release();
    EXPECT_NEAR(ramp->transform().eulerAngles().x, 0, 1e-3);
}

// A pair of things put on the same spot, and whether the editor must object to it.
struct OverlapCase {
    const char* name;
    TrapType first, second;  // None: the character
    bool flagged;
};

class EditorOverlapTest : public EditorTest, public ::testing::WithParamInterface<OverlapCase> {};

// Puts the pair in one place, checks the editor's shared flag against the masks of the two
// objects, then lifts the first one away and expects both to clear.
TEST_P(EditorOverlapTest, OverlapsAreFlaggedWhereTheyMustNotBe) {
    const OverlapCase& c = GetParam();
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    GameObject* character = editor->currentCharacter.Get();
    // The character stands where the traps come only when it is one of the pair.
    if (c.second != TrapType::None) character->transform().SetPosition(Vec3(0, -20, -20));
    // Spawn uses the middle of the view, so the traps land on the origin, which is also where the
    // character of a new map stands.
    View()->transform().SetPosition(Vec3(40, 0, 0));
    editor->Spawn(c.first);
    GameObject* first = editor->currentObject.Get();
    // The character is the second of the pair unless the case names another trap, which then
    // replaces it below.
    GameObject* second = character;
    if (c.second != TrapType::None) {
        editor->Spawn(c.second);
        second = editor->currentObject.Get();
    }
    // The overlap is not known at the moment of spawning; some frames have to pass before the flag
    // and the masks can be read.
    Frames(6);
    EXPECT_EQ(EditorManager::isCollideMask, c.flagged);
    // One red mask of the two is enough, so the test does not depend on which object of the pair
    // reports the overlap.
    bool red = MaskOf(first)->isCollide() || MaskOf(second)->isCollide();
    EXPECT_EQ(red, c.flagged);
    // Let go, a red mask stays in sight.
    editor->DropSelection();
    for (GameObject* ob : {first, second}) {
        CheckColliderMask* mask = MaskOf(ob);
        // With nothing selected, a mask must be drawn exactly when it is red, so this holds for
        // flagged and unflagged pairs alike.
        EXPECT_EQ(mask->GetComponent<MeshRenderer>()->enabled(), mask->isCollide());
    }
    // Apart, nothing is flagged.
    first->transform().SetPosition(Vec3(0, 30, 30));
    Frames(6);
    EXPECT_FALSE(EditorManager::isCollideMask);
    EXPECT_FALSE(MaskOf(first)->isCollide());
}

// Blocks may touch one another, as Cube with Cube or Cube with Ramp, but a trap may not stand in a
// block. BuffSpeed is let through on both a trap and the character.
INSTANTIATE_TEST_SUITE_P(
    Masks, EditorOverlapTest,
    ::testing::Values(OverlapCase{"TrapOnTheCharacter", TrapType::TNT, TrapType::None, true},
                      OverlapCase{"BlockOnTheCharacter", TrapType::Cube, TrapType::None, true},
                      OverlapCase{"TwoTraps", TrapType::Saw, TrapType::Pike, true},
                      OverlapCase{"TrapInABlock", TrapType::TNT, TrapType::Cube, true},
                      OverlapCase{"TwoBlocks", TrapType::Cube, TrapType::Cube, false},
                      OverlapCase{"BlockAndRamp", TrapType::Cube, TrapType::Ramp, false},
                      OverlapCase{"SpeedPadOnATrap", TrapType::BuffSpeed, TrapType::TNT, false},
                      OverlapCase{"SpeedPadOnTheCharacter", TrapType::BuffSpeed, TrapType::None, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// Makes two overlaps in different places and ends one of them. The shared flag has to follow all
// the masks together: one that was simply cleared when an overlap ends would let the map be saved
// with the other still there.
TEST_F(EditorTest, AnOverlapStaysFlaggedWhileAnotherOneEnds) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->currentCharacter->transform().SetPosition(Vec3(0, -20, -20));
    View()->transform().SetPosition(Vec3(40, 0, 0));
    editor->Spawn(TrapType::TNT);
    editor->Spawn(TrapType::Pike);  // both in the view's middle
    // Moves the spawn place to (0, 10, 10), so the Saw and the Balloon overlap each other and not
    // the first pair.
    View()->transform().SetPosition(Vec3(40, 10, 10));
    editor->Spawn(TrapType::Saw);
    GameObject* saw = editor->currentObject.Get();
    editor->Spawn(TrapType::Balloon);
    Frames(6);
    ASSERT_TRUE(EditorManager::isCollideMask);
    // The saw leaves the balloon: that overlap ends, the other one lasts.
    saw->transform().SetPosition(Vec3(0, 30, 30));
    for (int i = 0; i < 6; ++i) {
        Frame();
        // The first two frames after the move are left to settle. From the third on, each frame is
        // checked, so that even a brief drop of the flag is caught.
        if (i > 1) EXPECT_TRUE(EditorManager::isCollideMask) << "frame " << i;
    }
    // Tried while the first pair still overlaps, so the save must be refused and the map stay
    // unknown to the player data.
    editor->SaveMap();
    EXPECT_EQ(GameManager::Instance()->playerData.FindMapEditor(kNewMap), nullptr);
}

// Runs the same three calls twice, first with an overlap, where nothing may change, and then
// without one, where all of them must take effect. The second half shows that the first was
// refused for the overlap and not for some other reason.
TEST_F(EditorTest, WhileAnOverlapIsFlaggedNothingIsSavedPlayedOrPictured) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    ScreenshotController* pictures = ScreenshotController::Instance();
    ASSERT_NE(pictures, nullptr);
    // A mark that no map opened here carries: it must survive the refused calls and be replaced by
    // the map's number once a picture is taken.
    pictures->levelCurrent = -1;
    PlayerData& data = GameManager::Instance()->playerData;
    // The number of maps is kept as well, so a record stored under some other number would be
    // noticed.
    const size_t maps = data.ListMapEditor.size();
    editor->Spawn(TrapType::TNT);  // on the character at the origin
    Frames(6);
    ASSERT_TRUE(EditorManager::isCollideMask);
    editor->MenuBtn();
    editor->SaveMap();
    editor->PlayEditorBtn();
    EXPECT_EQ(pictures->levelCurrent, -1);
    EXPECT_EQ(GameManager::gameState, GameState::Editor);
    EXPECT_FALSE(GameManager::Instance()->isPlayEditor);
    EXPECT_EQ(data.ListMapEditor.size(), maps);
    EXPECT_EQ(data.FindMapEditor(kNewMap), nullptr);
    // The refused calls must leave the menu showing, so that the player can go on editing.
    EXPECT_TRUE(UIEditorMode::Instance()->UIMenu->activeSelf());

    // Takes the TNT off the character, and its y of 5 and z of 40 also set the far corner of the
    // picture checked at the end.
    editor->currentObject->transform().SetPosition(Vec3(0, 5, 40));
    Frames(6);
    ASSERT_FALSE(EditorManager::isCollideMask);
    editor->MenuBtn();
    editor->SaveMap();
    editor->PlayEditorBtn();
    // The picture belongs to the map just saved, so it carries the same number as the record.
    EXPECT_EQ(pictures->levelCurrent, kNewMap);
    // Played: the course scene comes with the stored map as map 20.
    EXPECT_EQ(GameManager::MapNumber, BuildMap::numMapEditor);
    EXPECT_TRUE(GameManager::Instance()->isPlayEditor);
    ASSERT_NE(data.FindMapEditor(kNewMap), nullptr);
    EXPECT_FALSE(UIEditorMode::Instance()->UIMenu->activeSelf());
    // The picture's area holds the origin and the traps (with 10 m to spare).
    EXPECT_FLOAT_EQ(editor->borderMinZ, 0);
    EXPECT_FLOAT_EQ(editor->borderMaxZ, 40);
    EXPECT_FLOAT_EQ(editor->borderMinY, 0);
    EXPECT_FLOAT_EQ(editor->borderMaxY, 5);
    // The handles are back after the picture.
    EXPECT_TRUE(HandlesShown(editor->currentObject.Get()));
}

// Saves a map, saves it again unchanged, opens it and saves it a third time. The records must
// agree after each round, so nothing may be lost, added or put in another order by storing or by
// loading.
TEST_F(EditorTest, AStoredMapOpensAgainAsItWasSaved) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    BuildMap::Instance()->mapName = "Canyon";
    // Set before the change of character, as StickSanta takes over the place of the one it
    // replaces. The spot is clear of the traps placed below.
    editor->currentCharacter->transform().SetPosition(Vec3(0, 8, -6));
    editor->Spawn(CharacterType::StickSanta);
    struct Placed {
        TrapType type;
        Vec3 pos, rot, scale;
        bool reversed;
    };
    // The traps stand far enough apart to save without an overlap, and between them they cover
    // scale, rotation about x and y, and the reversed direction.
    const Placed placed[] = {
        {TrapType::Cube, {0, 0, 0}, {0, 0, 0}, {3, 1, 12}, false},
        {TrapType::Spin, {0, 2, 4}, {0, 0, 0}, {1.2f, 1.2f, 1.2f}, true},
        {TrapType::Ramp, {0, 1, 9}, {340, 0, 0}, {1, 1, 1.5f}, false},
        {TrapType::ArrowTuret, {0, 4, 14}, {0, 180, 0}, {1, 1, 1}, false},
        {TrapType::Pike, {0, -3, 20}, {0, 0, 0}, {1, 1, 1}, true},
    };
    for (const Placed& p : placed) {
        editor->Spawn(p.type);
        Transform& t = editor->currentObject->transform();
        t.SetPosition(p.pos);
        t.SetEulerAngles(p.rot);
        t.SetLocalScale(p.scale);
        Frames(4);
        // Works on the selected object, so it must come before the next Spawn in the loop moves
        // the selection on.
        if (p.reversed) editor->ChangeDirectionRotate();
    }
    Frames(3);
    // With an overlap the save below would be refused and there would be no records to compare.
    ASSERT_FALSE(EditorManager::isCollideMask);
    editor->SaveMap();
    // A copy, not a reference: the later saves write to the same stored map, and this must still
    // hold the first result.
    const std::vector<MapEditor::ObjectPos> saved = GameManager::Instance()->playerData.GetMapEditor(kNewMap);
    // Five traps and one character make six records. The character comes last, marked by a
    // trapName of None.
    ASSERT_EQ(saved.size(), std::size(placed) + 1);
    EXPECT_EQ(saved.back().CharacterName, CharacterType::StickSanta);
    EXPECT_EQ(saved.back().trapName, TrapType::None);
    EXPECT_EQ(GameManager::Instance()->playerData.FindMapEditor(kNewMap)->nameMap, "Canyon");

    // Saving again stores the same records.
    editor->SaveMap();
    // Exact equality, length included: a second save has to replace the records and not append to
    // them.
    EXPECT_EQ(GameManager::Instance()->playerData.GetMapEditor(kNewMap), saved);

    // Opening the map again brings up the editor anew, so the pointer is fetched again and the old
    // one is not used from here on.
    editor = OpenStored(kNewMap);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(FindObjectOfType<UITrapEditor>()->nameTxt->text(), "Canyon");
    ASSERT_EQ(TrapCount(*editor), int(std::size(placed)));
    EXPECT_EQ(editor->currentCharacter->name(), "StickSanta");
    // Every turning part of a reversed trap follows the stored direction.
    for (Transform* t : editor->spawnsParent->transform().children()) {
        bool reversed = t->gameObject()->GetComponent<ObjectInfo>()->ChangeDirectionRotate;
        for (TurnItem* part : t->gameObject()->GetComponentsInChildren<TurnItem>(true)) EXPECT_EQ(part->IsPrevert, reversed);
    }
    editor->SaveMap();
    const std::vector<MapEditor::ObjectPos> again = GameManager::Instance()->playerData.GetMapEditor(kNewMap);
    ASSERT_EQ(again.size(), saved.size());
    // Records are compared by position, so their order has to survive loading as well.
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(again[i].trapName, saved[i].trapName);
        EXPECT_EQ(again[i].CharacterName, saved[i].CharacterName);
        EXPECT_EQ(again[i].changeDirectionRotate, saved[i].changeDirectionRotate);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(again[i].pos[k], saved[i].pos[k], 1e-4);
            EXPECT_NEAR(again[i].scale[k], saved[i].scale[k], 1e-4);
            // Euler angles are compared as the turns they stand for.
            EXPECT_NEAR(std::remainder(again[i].rot[k] - saved[i].rot[k], 360.0f), 0, 1e-3);
        }
        // The first five records follow the order of placing; the sixth is the character and has
        // no entry in placed. The five z values all differ, so comparing z is enough to tell the
        // traps apart.
        if (i < std::size(placed)) {
            EXPECT_NEAR(saved[i].pos.z, placed[i].pos.z, 1e-4);
            EXPECT_EQ(saved[i].changeDirectionRotate, placed[i].reversed);
        }
    }
}

// Goes through panning, then the limit of the pan, then each way to zoom: by call, by slider and
// by wheel. The steps share one camera, so each starts from where the last one left it.
TEST_F(EditorTest, TheCameraPansOnEmptySpaceAndZoomsWithinItsLimits) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    CameraEditor* cam = CameraEditor::Instance();
    ASSERT_NE(cam, nullptr);
    // A drag on empty space pulls the view along with the pointer.
    Vec3 before = View()->transform().position();
    // Free on a new map, where the one object is the character at the origin, so the press pans
    // instead of grabbing something.
    Vec2 from = Pixel(Vec3(0, 5, 6));
    // The pointer goes right and up, so the camera itself must go the opposite way, to a smaller z
    // and a smaller y.
    DragPointer(from, from + Vec2(100, 50), 20);
    Vec3 after = View()->transform().position();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_LT(after.z, before.z);
    EXPECT_LT(after.y, before.y);

    // The pan stops short of ±100.
    View()->transform().SetPosition(Vec3(40, 0, 99.5f));
    // Worked out after the camera was moved; a pixel kept from before would belong to another
    // point of the world.
    from = Pixel(Vec3(0, 0, 99.5f));
    DragPointer(from, from + Vec2(-300, 0), 20);
    // Starting from 99.5, a leftward drag pushes z upwards; it must neither reach 100 nor be
    // thrown back below 99.
    EXPECT_LT(View()->transform().position().z, 100.0f);
    EXPECT_GT(View()->transform().position().z, 99.0f);

    // Pinch and wheel keep within 5 to 15; the slider reaches 20.
    Slider* slider = cam->slider.Get();
    ASSERT_NE(slider, nullptr);
    // A negative amount makes the view smaller and so zooms in. The request is far beyond the
    // limit and must end exactly on it.
    cam->Zoom(-100);
    EXPECT_FLOAT_EQ(View()->orthographicSize, 5);
    // The slider has to follow a zoom made elsewhere: at size 5 it stands at 5 / 15 - 0.25, about
    // 0.083.
    EXPECT_NEAR(slider->value(), 5.0f / 15 - 0.25f, 1e-5);
    cam->Zoom(100);
    EXPECT_FLOAT_EQ(View()->orthographicSize, 15);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // A shared flag that lets the slider's value set the camera's size; with it the size reaches
    // 20 where Zoom stops at 15.
    CameraEditor::zoomBySlider = true;
    slider->SetValue(1);
    // The slider already stood at 1 after the zoom out, so the size is applied by hand here.
    // Below, going from 1 to 0 sets the size without this call.
    cam->CameraScaleZoom();
    EXPECT_FLOAT_EQ(View()->orthographicSize, 20);
    slider->SetValue(0);
    EXPECT_FLOAT_EQ(View()->orthographicSize, 5);

    // The desktop's wheel over the view: away from the player zooms in.
    cam->Zoom(5);
    float size = View()->orthographicSize;
    // The pointer and the wheel are fed in the same frame, so the turn of the wheel is taken with
    // the pointer over the view.
    Frame([p = Pixel(Vec3(0, 2, 2))] {
        Input::FeedMouseMove(p);
        Input::FeedWheel(Vec2(0, 1));
    });
    EXPECT_LT(View()->orthographicSize, size);
}

// Uses the keys instead of calling the editor, so it also covers the way from a key press to the
// selected object.
TEST_F(EditorTest, TheKeysDeleteCopyAndDropTheSelection) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->Spawn(TrapType::Balloon);
    Frames(5);
    constexpr int kCtrl = (1 << 30) | 224;
    // Pressed and released in frames of their own, so Ctrl is held throughout the tap on d.
    Frame([] { Input::FeedKey(kCtrl, true); });
    Tap('d');
    Frame([] { Input::FeedKey(kCtrl, false); });
    EXPECT_EQ(TrapCount(*editor), 2);
    // The copy was selected by the duplication, so Delete removes it and the first Balloon is
    // left.
    Tap(Key::Delete);
    EXPECT_EQ(TrapCount(*editor), 1);
    GameObject* left = editor->spawnsParent->transform().GetChild(0)->gameObject();
    // Deleting cleared the selection, so the remaining trap is selected by hand;
    // CheckCurrentOb(true) brings up its handles, which Escape then has to hide.
    editor->currentObject.Reset(left);
    editor->CheckCurrentOb(true);
    Tap(Key::Escape);
    EXPECT_EQ(editor->currentObject.Get(), nullptr);
    EXPECT_FALSE(HandlesShown(left));
    // Delete with nothing selected must do nothing: the trap dropped by Escape stays.
    Tap(Key::Delete);
    EXPECT_EQ(TrapCount(*editor), 1);
}

} // namespace td::test

namespace td::test {

namespace {

// Finds a list entry by the text of its child "Name". Entries without such a child or text are
// passed over, as are hidden ones; null means that no shown row has this label.
GameObject* Row(GameObject* list, const std::string& label) {
    for (Transform* t : list->transform().children()) {
        Transform* name = t->Find("Name");
        auto* text = name ? name->gameObject()->GetComponent<Text>() : nullptr;
        if (text && text->text() == label && t->gameObject()->activeSelf()) return t->gameObject();
    }
    return nullptr;
}

// Counts the active children that have a Button, so other things placed in the list, which cannot
// be clicked, do not count as rows.
int ShownRows(GameObject* list) {
    int n = 0;
    for (Transform* t : list->transform().children())
        n += t->gameObject()->activeSelf() && t->gameObject()->GetComponent<Button>() ? 1 : 0;
    return n;
}

} // namespace

// Works the panel by clicks as a player would: opens and closes the lists, picks a character and a
// trap, then renames, saves and plays with an overlap and saves once more without it.
TEST_F(EditorTest, TheEditorPanelListsTrapsAndCharactersNamesTheMapAndRefusesToSaveOverlaps) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    UITrapEditor* panel = FindObjectOfType<UITrapEditor>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->nameTxt->text(), "No Name");
    // One row for each entry of dictTrap, which holds 15 on a new map.
    EXPECT_EQ(ShownRows(panel->Content.Get()), 15);

    // The list's arrow: characters too, characters away, traps away, traps again.
    ASSERT_TRUE(panel->UITrap->activeSelf());
    // Each pair is the traps' list, then the characters' list, after one more click. The panel
    // starts with traps alone and is back in that state after the four clicks.
    const bool cycle[][2] = {{true, true}, {true, false}, {false, false}, {true, false}};
    GameObject* arrowButton = GameObject::Find("OpenUIBtn");
    ASSERT_NE(arrowButton, nullptr);
    for (const auto& shown : cycle) {
        Click(panel->openUIBtn.Get());
        // The lists are given half a second or so of frames to finish opening or closing before
        // they are read.
        Frames(30);
        EXPECT_EQ(panel->UITrap->activeSelf(), shown[0]);
        EXPECT_EQ(panel->UICharacter->activeSelf(), shown[1]);
        // The arrow turns on a button that stays upright, its shine on top.
        EXPECT_FLOAT_EQ(arrowButton->transform().localEulerAngles().z, 0);
    }
    // A fifth click starts the cycle over and shows both lists, which the rows clicked below need.
    Click(panel->openUIBtn.Get());
    Frames(30);
    GameObject* characters = panel->UICharacter.Get();
    EXPECT_EQ(ShownRows(characters), 8);
    // The row shows the name in two words, while the character object behind it is called
    // StickBoxer.
    GameObject* boxer = Row(characters, "Stick Boxer");
    ASSERT_NE(boxer, nullptr);
    Click(boxer);
    EXPECT_EQ(editor->currentCharacter->name(), "StickBoxer");

    // A trap row spawns its trap, here on the character: the save is refused with the notice.
    GameObject* saw = Row(panel->Content.Get(), "Saw");
    ASSERT_NE(saw, nullptr);
    // The view is still centred on the origin, where the character stands, so the new Saw overlaps
    // it.
    Click(saw);
    Frames(6);
    ASSERT_EQ(editor->currentTrapType, TrapType::Saw);
    ASSERT_TRUE(EditorManager::isCollideMask);
    // A rename is held to the length a new map's name may have.
    panel->inputName->SetText(std::string(30, 'x'));
    panel->RenameBtn();
    EXPECT_EQ(BuildMap::Instance()->mapName, std::string(24, 'x'));
    // The new name is taken over at once by the panel and by BuildMap, although the overlap keeps
    // the map itself from being stored.
    panel->inputName->SetText("Hill");
    panel->RenameBtn();
    EXPECT_EQ(panel->nameTxt->text(), "Hill");
    EXPECT_EQ(BuildMap::Instance()->mapName, "Hill");
    PlayerData& data = GameManager::Instance()->playerData;
    EXPECT_EQ(data.FindMapEditor(kNewMap), nullptr);
    // Rename, save and play all refuse the overlap, and each says so.
    GameObject* notice = panel->noticeTxt->gameObject();
    EXPECT_TRUE(notice->activeSelf()) << "rename";
    // Hidden by hand between the steps, so that each refusal has to bring the notice up itself.
    notice->SetActive(false);
    panel->MenuBtn();
    EXPECT_TRUE(notice->activeSelf()) << "save";
    notice->SetActive(false);
    Transform* play = UIEditorMode::Instance()->UIMenu->transform().Find("PlayBtn");
    ASSERT_NE(play, nullptr);
    Click(play->gameObject());
    Frames(2);
    EXPECT_TRUE(notice->activeSelf()) << "play";
    EXPECT_EQ(GameManager::gameState, GameState::Editor);
    EXPECT_EQ(data.FindMapEditor(kNewMap), nullptr);

    editor->currentObject->transform().SetPosition(Vec3(0, 0, 30));
    Frames(6);
    panel->MenuBtn();
    // The notice was left up by the refused play, so it must be gone again after a save that
    // succeeds.
    EXPECT_FALSE(panel->noticeTxt->gameObject()->activeSelf());
    ASSERT_NE(data.FindMapEditor(kNewMap), nullptr);
    EXPECT_EQ(data.FindMapEditor(kNewMap)->nameMap, "Hill");
    // The character's record is the last one, and it must be the boxer picked from the list, not
    // the Stickman that the map began with.
    EXPECT_EQ(data.GetMapEditor(kNewMap).back().CharacterName, CharacterType::StickBoxer);
}

} // namespace td::test

namespace td::test {

// What the editor places is what a custom map plays: the course's templates, and the editor's
// still block for the Cube, each the editor object's own body.
// With both lists open and the overlap notice up, no panel of the editor covers another, on a
// 16:9 screen and on a long phone alike, and every one is wholly on screen.
TEST_F(EditorTest, TheEditorsPanelsNeverCoverOneAnother) {
    // Collects the screen bounds of each panel at three screen sizes, checks them against the
    // screen's edges and then against one another.
    ASSERT_NE(OpenNew(), nullptr);
    UITrapEditor* panel = FindObjectOfType<UITrapEditor>();
    ASSERT_NE(panel, nullptr);
    // One click from the starting state shows the characters' list beside the traps' list, the
    // state with the most on screen; the frames after it let both come to rest.
    Click(panel->openUIBtn.Get());
    Frames(60);
    ASSERT_TRUE(panel->UITrap->activeSelf());
    ASSERT_TRUE(panel->UICharacter->activeSelf());
    // Switched on directly, so no overlap has to be built to see the place it takes up.
    panel->noticeTxt->gameObject()->SetActive(true);
    const char* parts[] = {"NameBar", "UIMenu", "ZoomPanel", "UITrap", "UICharacter", "OpenUI", "noticeTxt"};
    for (Vec2 shape : {Vec2(1920, 1080), Vec2(2340, 1080), Vec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
        Screen::Set(int(shape.x), int(shape.y));
        // The layout needs a frame to follow the new screen size before the bounds are read.
        Frames(1);
        std::vector<Rect> boxes;
        for (const char* name : parts) {
            GameObject* ob = GameObject::Find(name);
            ASSERT_NE(ob, nullptr) << name;
            Rect r = ob->GetComponent<RectTransform>()->ScreenBounds();
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max().x <= shape.x && r.max().y <= shape.y)
                << name << " runs off the screen";
            // Added in the order of parts, so that the same index gives the box and its name in
            // the messages below.
            boxes.push_back(r);
        }
        // Starting b after a takes each pair once and never a panel with itself: seven panels make
        // 21 pairs.
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                // The larger of the lower corners and the smaller of the upper ones bound the
                // shared area, which exists if lo is below hi on both axes. Panels that merely
                // touch pass: x from 0 to 100 and from 100 to 200 gives lo = hi = 100.
                Vec2 lo = glm::max(boxes[a].min, boxes[b].min), hi = glm::min(boxes[a].max(), boxes[b].max());
                EXPECT_FALSE(lo.x < hi.x && lo.y < hi.y) << parts[a] << " covers " << parts[b];
            }
    }
    // The screen size is shared state, so it is set again after the loop instead of being left at
    // the last shape tried.
    Screen::Set(1280, 720);
}

// Compares, for each type the editor offers, the template that a custom map would spawn with the
// body inside the editor's object. A type added to one side alone fails here.
TEST_F(EditorTest, CustomMapsPlayTheTemplatesTheEditorShows) {
    GameObject* traps = Instantiate(kClickSetTrapPrefab);
    ASSERT_NE(traps, nullptr);
    auto* manager = traps->GetComponent<ClickSetTrap>();
    for (TrapType type : EditorManager::EditorTrapTypes()) {
        SCOPED_TRACE(std::string(TrapTypeName(type)));
        // Checked before the lookup below, because operator[] on a missing key would quietly add
        // an empty entry.
        ASSERT_TRUE(manager->dictTrapEditor.count(type));
        const std::string played = manager->dictTrapEditor[type].path;
        // The path follows from the type's name, except for the Cube, which is played as the block
        // prefab.
        EXPECT_EQ(played, type == TrapType::Cube ? std::string(kBlockPrefab) : kTrapFolder + std::string(TrapTypeName(type)));
        GameObject* editorObject = Instantiate(kEditorTrapFolder + std::string(TrapTypeName(type)));
        ASSERT_NE(editorObject, nullptr);
        ASSERT_NE(editorObject->transform().Find("Body"), nullptr);
        // The editor's object wraps the played prefab as its child "Body", so the same path means
        // the same template on both sides.
        EXPECT_EQ(editorObject->transform().Find("Body")->gameObject()->prefabPath(), played);
        Destroy(editorObject);
    }
    Destroy(traps);
    Frames(1);
}

} // namespace td::test

namespace td::test {

// Plays two fingers as touches: first both go down, then they spread until the zoom stops at one
// limit, then they close until it stops at the other.
TEST_F(EditorTest, ASecondFingerForgetsTheSelectionAndPinchesTheZoomWithinItsLimits) {
    EditorManager* editor = OpenNew();
    ASSERT_NE(editor, nullptr);
    editor->Spawn(TrapType::Spin);
    GameObject* spin = editor->currentObject.Get();
    Frames(5);
    // Free space away from the Spin and the character at the origin, so the fingers land on no
    // object.
    const Vec2 centre = Pixel(Vec3(0, 4, -6));
    // Half the distance between the fingers, as each stands this far from the centre: 100 means
    // 200 pixels apart.
    float gap = 100;
    Frame([&] {
        Input::FeedTouch(0, TouchPhase::Began, centre - Vec2(gap, 0));
        Input::FeedTouch(1, TouchPhase::Began, centre + Vec2(gap, 0));
    });
    EXPECT_EQ(editor->currentObject.Get(), nullptr);
    EXPECT_TRUE(HandlesShown(spin));  // left as they were
    // Spreading the fingers zooms in, never below size 5.
    float last = View()->orthographicSize;
    // Forty steps of 25 take gap from 100 to 1100, which is more than the zoom needs to reach its
    // limit.
    for (int i = 0; i < 40; ++i) {
        gap += 25;
        Frame([&] {
            Input::FeedTouch(0, TouchPhase::Moved, centre - Vec2(gap, 0));
            Input::FeedTouch(1, TouchPhase::Moved, centre + Vec2(gap, 0));
        });
        // Equal sizes are allowed, because the size stands still once the limit is reached while
        // the fingers go on spreading.
        EXPECT_LE(View()->orthographicSize, last);
        last = View()->orthographicSize;
    }
    EXPECT_FLOAT_EQ(View()->orthographicSize, CameraEditor::maxZoomIn);
    // Pinching them together zooms out, never beyond 15.
    for (int i = 0; i < 60; ++i) {
        // Held at 10 so that the fingers never meet or change sides. From 1100 that takes 44
        // steps; in the 16 that follow they rest.
        gap = std::max(gap - 25, 10.0f);
        Frame([&] {
            Input::FeedTouch(0, TouchPhase::Moved, centre - Vec2(gap, 0));
            Input::FeedTouch(1, TouchPhase::Moved, centre + Vec2(gap, 0));
        });
    }
    EXPECT_FLOAT_EQ(View()->orthographicSize, CameraEditor::maxZoomOut);
    // Both touches are ended so that no finger stays down in the input state when the test is
    // over.
    Frame([&] {
        Input::FeedTouch(0, TouchPhase::Ended, centre - Vec2(gap, 0));
        Input::FeedTouch(1, TouchPhase::Ended, centre + Vec2(gap, 0));
    });
    Frames(2);
}

} // namespace td::test

namespace td::test {

// A player who opens a built-in custom map can save it as it is: nothing in it overlaps.
TEST_F(EditorTest, TheBuiltInCustomMapsOpenWithoutAnOverlap) {
    // A copy of the list, so the loop does not depend on the player data staying untouched while
    // maps are opened.
    const std::vector<MapEditor> builtIn = GameManager::Instance()->playerData.ListMapEditor;
    ASSERT_EQ(builtIn.size(), 4u);
    for (const MapEditor& map : builtIn) {
        SCOPED_TRACE(map.nameMap);
        EditorManager* editor = OpenStored(map.stt);
        ASSERT_NE(editor, nullptr);
        Frames(5);
        // listObject holds a record for the character besides the traps, hence the 1 added to the
        // count.
        EXPECT_EQ(TrapCount(*editor) + 1, int(map.listObject.size()));
        EXPECT_FALSE(EditorManager::isCollideMask);
        // The shared flag says that something overlaps but not what. Going through the masks names
        // the object, which sits two levels above its mask.
        for (CheckColliderMask* mask : FindObjectsOfType<CheckColliderMask>())
            EXPECT_FALSE(mask->isCollide()) << mask->transform().parent()->parent()->gameObject()->name();
    }
}

} // namespace td::test
