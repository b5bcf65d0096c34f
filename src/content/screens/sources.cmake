# The screens: gameplay screen and summary, item screens, course cameras, main menu and popup.
list(APPEND TD_CONTENT_SOURCES
  screens/CourseCameras.cpp
  screens/GamePlayScreen.cpp
  screens/ItemScreens.cpp
  screens/MenuBackdrop.cpp
  screens/MenuScreens.cpp
  screens/PressRelay.cpp
  screens/ProgressScreens.cpp
  screens/RewardScreens.cpp
  screens/RowFlyIn.cpp
  screens/ScreenKit.cpp
  screens/Screens.cpp
  screens/TutorialHand.cpp)
