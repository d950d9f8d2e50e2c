#pragma once
// The pictures and sounds the nextbot catalogue names ("Nextbots/Grin01", "Nextbots/Grin01_Burned",
// "NextbotSounds/Grin01"). The content is made by code in the part of the game that draws the
// models; it installs its makers here at start-up, and everything is made on first request
// and kept for the run, so a boot pays only for the nextbots it meets.
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Image.h"

namespace NextbotContent {

using PictureMaker = std::function<eng::ImagePtr(const std::string& name)>;
using SoundMaker = std::function<eng::AudioClipPtr(const std::string& name)>;

void SetPictureMaker(PictureMaker maker);
void SetSoundMaker(SoundMaker maker);
/// The named picture, made once; nullptr for an empty or unknown name (or without a maker).
eng::ImagePtr Picture(const std::string& name);
/// The named sound, made once; nullptr for an empty or unknown name (or without a maker).
eng::AudioClipPtr Sound(const std::string& name);

}  // namespace NextbotContent
