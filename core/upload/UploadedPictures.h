#pragma once
// The stored pictures of saved uploads, decoded at most once a run and shared by the cards,
// the spawn-menu entries and the nextbots that wear them. A picture that is missing, unreadable
// or named unsafely gives nothing, with one log line; the game never deletes a picture file.
#include <string>

#include "core/upload/UploadedImageData.h"
#include "engine/core/Image.h"
#include "engine/render/Sprite.h"

namespace UploadedPictures {

/// Shorter side a stored or shown upload is shrunk to.
constexpr int kMaxShorterSide = 1024;

/// The picture of a record's texturePath, or nullptr.
eng::ImagePtr Get(const std::string& texturePath);
/// Remembers a picture just written under texturePath (replacing what was held).
void Put(const std::string& texturePath, eng::ImagePtr picture);
/// Forgets every held picture (a new game scene starts with none).
void Clear();
/// How many pictures were decoded from files since the last Clear.
int DecodeCount();
/// The record's square of the picture (fitted inside it) with the given pivot; empty without a picture.
eng::Sprite CutFace(const eng::ImagePtr& picture, const UploadedImageData& data, eng::Vec2 pivot = {0.5f, 0.5f});

}  // namespace UploadedPictures
