#pragma once
// The flat faces of the catalogue nextbots, drawn procedurally (no picture files): each
// NextbotType gets its own face from a colour, an eye style, a mouth style and extras.
// A nextbot's model is a picture on an oriented eng::Billboard named "Face" under a "FacePivot"
// child (the nextbot's behaviour turns the pivot to the viewer and tilts the face). Each face
// also has a burned and a wet variant, and each type a looping cry; all are made on first use.
#include "core/data/NextbotType.h"
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Image.h"

/// The face picture of a nextbot (128 x 128, RGBA, transparent around the face); made once
/// per type and shared. CustomNextbot gets a grey placeholder until a picture is worn.
eng::ImagePtr NextbotFace(NextbotType type);

/// World units of a catalogue face's side.
inline constexpr float kNextbotFaceSize = 2.4f;

enum class NextbotFaceLook { Plain, Burned, Wet };
/// The face after burning or soaking (made once from the plain face and kept).
eng::ImagePtr NextbotFaceVariant(NextbotType type, NextbotFaceLook look);
/// The picture of a catalogue name ("Nextbots/Grin01", "Nextbots/Grin01_Burned",
/// "Nextbots/Custom_Wet"); nullptr for other names.
eng::ImagePtr NextbotPictureByName(const std::string& name);
/// The looping cry of a catalogue sound name ("NextbotSounds/Grin01"); nullptr for other names.
eng::AudioClipPtr NextbotCryByName(const std::string& name);
/// Makes the faces and cries reachable by their catalogue names (NextbotContent). Call at start-up.
void RegisterNextbotContent();
/// Builds the nextbot model on root: "FacePivot" holding the "Face" billboard showing type's
/// face, 2.4 units tall, its lower edge on the ground (pivot at its bottom centre). Returns
/// the face object.
eng::GameObject* BuildNextbotModel(eng::GameObject& root, NextbotType type);
/// Puts another picture on a nextbot built by BuildNextbotModel (an uploaded picture for the
/// custom nextbot, or another type's face). Returns false when root has no face billboard or
/// the picture is empty.
bool SetNextbotFace(eng::GameObject& root, const eng::ImagePtr& picture);
