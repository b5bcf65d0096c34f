# Vehicles: the controller and its templates, the launch on wheels, wheel motors and engine
# sound, breakable pieces, the seats the rider takes.
list(APPEND TD_GAME_SOURCES
  vehicles/RollingResistance.cpp
  vehicles/Vehicle.cpp
  vehicles/VehicleControll.cpp
  vehicles/VehicleController.cpp
  vehicles/VehiclePart.cpp
  vehicles/VehicleSeats.cpp
  vehicles/VehicleWheel.cpp)
