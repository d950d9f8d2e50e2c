#pragma once
// The flat faces of the catalogue nextbots, drawn procedurally (no picture files): each
// NextbotType gets its own face from a colour, an eye style, a mouth style and extras.
// A nextbot's model is a picture on an eng::Billboard child named "Face" that turns to the
// viewer about the vertical axis.
#include "core/data/NextbotType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Image.h"

/// The face picture of a nextbot (128 x 128, RGBA, transparent around the face); made once
/// per type and shared. CustomNextbot gets a grey placeholder until a picture is worn.
eng::ImagePtr NextbotFace(NextbotType type);
/// Builds the nextbot model on root: the "Face" billboard showing type's face, 2.4 units
/// tall, its lower edge on the ground. Returns the face object.
eng::GameObject* BuildNextbotModel(eng::GameObject& root, NextbotType type);
/// Puts another picture on a nextbot built by BuildNextbotModel (an uploaded picture for the
/// custom nextbot, or another type's face). Returns false when root has no face billboard or
/// the picture is empty.
bool SetNextbotFace(eng::GameObject& root, const eng::ImagePtr& picture);
