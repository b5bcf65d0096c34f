# The built-in courses: data loader and builder.
list(APPEND TD_CONTENT_SOURCES
  courses/CourseBuilder.cpp
  courses/CourseDef.cpp
  courses/Courses.cpp
  courses/CustomMapStage.cpp)
