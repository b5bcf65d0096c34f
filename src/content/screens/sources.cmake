# The screens: gameplay screen and summary, item screens, course cameras, main menu and popup,
# map screen, the coin shop and settings, the services bridge and its advert card.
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
  screens/ReplayScreen.cpp
  screens/RewardScreens.cpp
  screens/RowFlyIn.cpp
  screens/ScreenKit.cpp
  screens/ServicesContent.cpp
  screens/ShopScreens.cpp
  screens/Screens.cpp
  screens/TextMirror.cpp
  screens/TutorialHand.cpp)
