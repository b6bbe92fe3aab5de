# Every library is a Debian package; packages.txt lists them.
foreach(package SDL2 SDL2_mixer glm nlohmann_json OpenSSL TinyGLTF Freetype fmt CLI11 GTest benchmark PkgConfig)
  find_package(${package} REQUIRED)
endforeach()

pkg_check_modules(Bullet REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(Vorbis REQUIRED IMPORTED_TARGET vorbisfile)

find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
add_library(RecastNavigation INTERFACE)
target_include_directories(RecastNavigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(RecastNavigation INTERFACE Recast Detour DetourCrowd)

find_path(TARQ_FONT_FOLDER Inter-Regular.otf PATH_SUFFIXES share/fonts/opentype/inter PATHS ${CMAKE_SYSTEM_PREFIX_PATH}
          REQUIRED)

set(TARQ_ENGINE_LIBRARIES
    SDL2::SDL2 SDL2_mixer::SDL2_mixer glm::glm nlohmann_json::nlohmann_json tinygltf Freetype::Freetype
    PkgConfig::Bullet PkgConfig::GLES PkgConfig::Stb PkgConfig::Vorbis RecastNavigation)
