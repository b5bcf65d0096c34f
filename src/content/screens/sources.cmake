# The screens: gameplay screen and summary, item screens, course cameras, main menu and popup,
# map screen.
list(APPEND TD_CONTENT_SOURCES
  screens/CourseCameras.cpp
  screens/CustomMapScreens.cpp
  screens/EditorScreens.cpp
  screens/GamePlayScreen.cpp
  screens/ItemScreens.cpp
  screens/MapPlaceholder.cpp
  screens/MapScreen.cpp
  screens/MenuBackdrop.cpp
  screens/MenuScreens.cpp
  screens/PressRelay.cpp
  screens/ProgressScreens.cpp
  screens/RewardScreens.cpp
  screens/RowFlyIn.cpp
  screens/ScreenKit.cpp
  screens/Screens.cpp
  screens/TextMirror.cpp
  screens/TutorialHand.cpp)
