# Vehicles: the nine vehicle templates and the course's vehicle controller.
list(APPEND TD_CONTENT_SOURCES
  vehicles/VehicleContent.cpp
  vehicles/VehicleModels.cpp)
