# Pictures painted in code: the score-category icons and the menu pictures made from them.
list(APPEND TD_CONTENT_SOURCES
  icons/IconPainter.cpp
  icons/RewardIcons.cpp
  icons/ScoreIcons.cpp)
