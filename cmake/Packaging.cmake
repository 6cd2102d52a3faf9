# Debian packages of a build through `cpack -G DEB`: zorvik, what a player installs (the game,
# its headless simulator, their data, the menu entry and icon), and zorvik-reportd, the report
# server with its wheel table. The development key pair under data/reportd goes in neither.
if(TARGET zorvik_desktop)
  add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)
endif()
# Each package's machine-readable copyright file, where Debian looks for it.
foreach(package zorvik zorvik-reportd)
  set(component game)
  if(package STREQUAL zorvik-reportd)
    set(component reportd)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VENDOR "Zorvik")
set(CPACK_PACKAGE_CONTACT "Zorvik developers <dev@zorvik.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game reportd)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME zorvik)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The interface texts are Chinese and SDL_ttf has no fallback face: a font covering them
# is as needed as the shared libraries dpkg-shlibdeps finds.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_GAME_DESCRIPTION
    "Merge cars and defend the road (Chinese casual game)
Zorvik is a single-player casual game: a merge board of cars (two equal cars
merge into the next level, up to 30) whose front row defends against waves of
enemies, with idle earnings, gift boxes, a shop, boosts, missions and lucky
wheels. All texts are Chinese. The package holds the game (zorvik), its
headless simulator (zorvik-sim) and their data in /usr/share/zorvik.")

set(CPACK_DEBIAN_REPORTD_PACKAGE_NAME zorvik-reportd)
set(CPACK_DEBIAN_REPORTD_PACKAGE_SECTION games)
set(CPACK_DEBIAN_REPORTD_DESCRIPTION
    "Report server of the Zorvik game
zorvik-reportd receives the game's reports and answers its red-pack wheel and
cash-out requests, keeping its data in SQLite or PostgreSQL. Keys are made
with `zorvik-reportd --generate-keys DIR`; see docs/deploy.md of the source.")

include(CPack)
