#pragma once
// Everything the generator writes into the game's Data folder.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CourseSheet.h"
#include "Midi.h"
#include "SpriteArt.h"
#include "Synth.h"
#include "gfx/Font.h"
#include "gfx/Surface.h"
#include "util/Language.h"

namespace qr::assetgen {

struct NamedPicture {
    std::string name;
    Surface picture;
};

struct Pictures {
    SpriteArt sprites;
    CourseArt courseArt;  // picBACK and its map tracks
    Surface fade;         // picFADE
    Surface pointer;
    Surface icon;
    std::vector<NamedPicture> screens;  // Back_00..06 and Sys_00, under their file names
    // The twins of the pictures with words drawn into them, in each further
    // language: "<code>/" + the picture's file name.
    std::vector<NamedPicture> twins;
};

// IPAPGothic, the proportional face of the game's typeface (the same Debian
// package); nullptr where it is missing.
std::unique_ptr<Font> OpenProportionalFace();

// Where a picture's twin in `language` is written: "en/Back_06.dat".
std::string TwinName(Language language, const std::string& file);

// The fade dither mask, 640 x 480.
Surface BuildFadeSheet();

// One piece of music from music/NAME.txt, and the names of all of them
// (Bgm_00 ...), each written as NAME.dat.
Score BuildMusic(const std::filesystem::path& src, const std::string& name);
std::vector<std::string> MusicNames();

// One sound effect from sound/NAME.txt, and the names of all of them
// (Snd_00 ...), each written as NAME.dat.
SoundResult BuildSound(const std::filesystem::path& src, const std::string& name);
std::vector<std::string> SoundNames();

// src is tools/assetgen: art/, music/ and sound/ lie below it.
Pictures BuildPictures(const std::filesystem::path& src);

struct GeneratedFile {
    std::string name;
    std::string bytes;
};

// Every Data file, in a fixed order; the same sources give the same bytes.
// Throws std::runtime_error naming the source at fault.
std::vector<GeneratedFile> GenerateAll(const std::filesystem::path& src);

// The window icon as PNG pictures for the desktop's hicolor icon theme, named
// "SIZExSIZE/apps/APP_ID.png" after the desktop's name for the game
// (QR_APP_ID): the pixel art scaled by whole factors, so every pixel stays a
// crisp square, from the game's size up to the largest a menu or launcher shows.
std::vector<GeneratedFile> GenerateIcons(const std::filesystem::path& src);
std::vector<int> IconSizes();

// Writes the files into out (created when missing); false with a message
// in error when one cannot be written.
bool WriteAll(const std::vector<GeneratedFile>& files, const std::filesystem::path& out, std::string& error);

}  // namespace qr::assetgen
