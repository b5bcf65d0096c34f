# The screens: gameplay screen and summary, course cameras, main menu and popup.
list(APPEND TD_CONTENT_SOURCES
  screens/CourseCameras.cpp
  screens/GamePlayScreen.cpp
  screens/MenuBackdrop.cpp
  screens/MenuScreens.cpp
  screens/PressRelay.cpp
  screens/ProgressScreens.cpp
  screens/ReplayScreen.cpp
  screens/RowFlyIn.cpp
  screens/ScreenKit.cpp
  screens/Screens.cpp)
