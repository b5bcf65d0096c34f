# The screens: gameplay screen and summary, course cameras, main menu and popup, the coin
# shop and settings, the services bridge and its advert card.
list(APPEND TD_CONTENT_SOURCES
  screens/CourseCameras.cpp
  screens/GamePlayScreen.cpp
  screens/MenuBackdrop.cpp
  screens/MenuScreens.cpp
  screens/PressRelay.cpp
  screens/ProgressScreens.cpp
  screens/RowFlyIn.cpp
  screens/ScreenKit.cpp
  screens/ServicesContent.cpp
  screens/ShopScreens.cpp
  screens/Screens.cpp)
