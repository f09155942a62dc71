# The progress slider and the volume bar's items.
studiodesk_sources(
  CustomRangeItem.h CustomRangeItem.cpp
  CustomSliderItem.h CustomSliderItem.cpp
  TimeTipText.h TimeTipText.cpp)
