#pragma once
// Readers for the shapes that recur in the game's content files: positions and sizes in
// metres, colours. Each fails with the file, the line and the field, as ContentFile does.

#include "engine/core/Math.h"
#include "game/state/ContentFile.h"

namespace game::content {

// [x, y, z] in metres.
engine::Vec3 ReadVec3(const ContentFile& file, const ContentFile::Pointer& at);
// [x, y, z] with every edge longer than 0.
engine::Vec3 ReadSize(const ContentFile& file, const ContentFile::Pointer& at);
// [r, g, b] or [r, g, b, a], each from 0 to 1.
engine::Vec4 ReadColor(const ContentFile& file, const ContentFile::Pointer& at);
// A number greater than 0.
float ReadPositive(const ContentFile& file, const ContentFile::Pointer& at);
// The list at `at`, checked to be an array; its size.
std::size_t ReadArraySize(const ContentFile& file, const ContentFile::Pointer& at);
// A field that may be left out.
bool OptionalBool(const ContentFile& file, const ContentFile::Pointer& at, bool otherwise);
int OptionalInt(const ContentFile& file, const ContentFile::Pointer& at, int otherwise);
float OptionalFloat(const ContentFile& file, const ContentFile::Pointer& at, float otherwise);
std::string OptionalString(const ContentFile& file, const ContentFile::Pointer& at,
                           std::string otherwise);

}  // namespace game::content
