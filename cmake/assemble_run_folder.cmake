# Assembles the run folder: programs land here from the build; data is copied in.
# Default .ini files are copied only where absent, so a player's own settings survive a rebuild.
file(MAKE_DIRECTORY ${RUN}/bmps ${RUN}/levels ${RUN}/fonts)

foreach(ini settings.ini keys.ini pads.ini level.ini)
  if(NOT EXISTS ${RUN}/${ini})
    file(COPY ${SOURCE}/data/${ini} DESTINATION ${RUN})
  endif()
endforeach()

# Shipped levels are the game's own: they are refreshed on every build.
file(GLOB levels ${SOURCE}/levels/*)
if(levels)
  file(COPY ${levels} DESTINATION ${RUN}/levels)
endif()

# The rounded font, or DejaVu Sans Bold where it is missing.
set(font_candidates
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(font ${font_candidates})
  if(EXISTS ${font})
    file(COPY ${font} DESTINATION ${RUN}/fonts)
  endif()
endforeach()
