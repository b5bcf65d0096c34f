# The trap templates and the course scene's trap-placement manager.
list(APPEND TD_CONTENT_SOURCES
  traps/TrapKit.cpp
  traps/TrapTemplates.cpp)
list(APPEND TD_CONTENT_SOURCES
  traps/CoursePieces.cpp
  traps/ShotTemplates.cpp)
