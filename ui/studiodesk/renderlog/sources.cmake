# The studio's render trace switch.
studiodesk_sources(
  OcuviRenderLog.h)
