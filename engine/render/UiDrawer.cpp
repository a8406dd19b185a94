/*
 * Draws an interface list in one pass: all vertices and indices are uploaded at once, then each
 * command draws its range of indices with its own texture and clip rectangle. Pixel data is
 * uploaded on first use and cached by the texture's address, with the Draw count of its last use,
 * by which ForgetUnused drops old entries. Depth testing and culling are off during the pass and
 * on again after it, while blending ends up off.
 */
#include "engine/render/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlApi.h"
#include "engine/render/Shaders.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
// Works on the texture bound at the moment. GL's default minifying filter expects mipmaps, and
// without them the texture would count as incomplete.
void SetSampling() {
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

UiDrawer::~UiDrawer() {
  if (generation_ == 0 || generation_ != gl::Generation()) return;
  // Only textures uploaded here are deleted; ids that came in through rendererTextureId never
  // enter the map.
  for (const auto& entry : textures_) gl::DeleteTextures(1, &entry.second.id);
  gl::DeleteTextures(1, &white_);
  const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
  gl::DeleteBuffers(2, buffers);
  gl::DeleteVertexArrays(1, &vertexArray_);
}

bool UiDrawer::Build(bool openGlEs) {
  if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, openGlEs)) return false;
  screen_ = program_.Uniform("uScreen");
  flip_ = program_.Uniform("uFlipV");
  textured_ = program_.Uniform("uTextured");
  program_.Use();
  // The sampler stays on unit 0 for good, which is the unit Draw makes active. Setting a uniform
  // needs the program in use.
  gl::Uniform1i(program_.Uniform("uTexture"), 0);
  gl::GenVertexArrays(1, &vertexArray_);
  gl::GenBuffers(1, &vertexBuffer_);
  gl::GenBuffers(1, &indexBuffer_);
  gl::BindVertexArray(vertexArray_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array remembers this binding, so Draw gets the index buffer back by binding the
  // array alone.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          gl::Offset(offsetof(UiVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, gl::Offset(offsetof(UiVertex, uv)));
  gl::EnableVertexAttribArray(2);
  // Colour bytes are normalised: 255 reaches the shader as 1.0.
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          gl::Offset(offsetof(UiVertex, color)));
  gl::BindVertexArray(0);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl::GenTextures(1, &white_);
  gl::BindTexture(GL_TEXTURE_2D, white_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling();
  generation_ = gl::Generation();
  return true;
}

// Gives the GL texture for a command, uploading its pixels if they are new or changed. A missing
// texture, or one with too few pixels, gives the white one, which Draw takes as a plain panel.
std::uint32_t UiDrawer::TextureFor(const UiTexture* texture, bool& flip) {
  flip = false;
  if (texture == nullptr) return white_;
  if (texture->rendererTextureId != 0) {
    // Our own render targets hold their rows bottom-up.
    flip = true;
    return texture->rendererTextureId;
  }
  // Four bytes a pixel: 64 by 32 needs 8192. The sizes are checked for being positive first, so no
  // negative number is cast to an unsigned one.
  const bool usable = texture->width > 0 && texture->height > 0 &&
                      texture->rgba.size() >= static_cast<std::size_t>(texture->width) *
                                                  static_cast<std::size_t>(texture->height) * 4u;
  if (!usable) return white_;
  Uploaded& uploaded = textures_[texture];
  uploaded.lastFrame = frame_;
  // The address of the pixels is compared as well as the version, which catches a buffer that was
  // replaced under the same version number.
  if (uploaded.id != 0 && uploaded.version == texture->version &&
      uploaded.pixels == texture->rgba.data()) {
    return uploaded.id;
  }
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (uploaded.id == 0) {
    gl::GenTextures(1, &uploaded.id);
    gl::BindTexture(GL_TEXTURE_2D, uploaded.id);
    SetSampling();
  } else {
    gl::BindTexture(GL_TEXTURE_2D, uploaded.id);
  }
  // With the size unchanged the existing storage is overwritten; otherwise new storage is
  // allocated under the same id.
  if (uploaded.width == texture->width && uploaded.height == texture->height) {
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width, texture->height, GL_RGBA,
                      GL_UNSIGNED_BYTE, texture->rgba.data());
  } else {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture->rgba.data());
  }
  uploaded.width = texture->width;
  uploaded.height = texture->height;
  uploaded.version = texture->version;
  uploaded.pixels = texture->rgba.data();
  return uploaded.id;
}

void UiDrawer::Draw(const UiDrawList& list, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                    RenderStats& stats) {
  // Counted even when the list is empty, so that unused textures go on ageing.
  ++frame_;
  if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return;
  program_.Use();
  // At least 1, because the shader divides by the screen size.
  gl::Uniform2f(screen_, static_cast<float>(std::max(windowSize.x, 1)),
                static_cast<float>(std::max(windowSize.y, 1)));
  gl::BindVertexArray(vertexArray_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The capacity only grows. Passing no data hands the buffer fresh storage, so the upload need
  // not wait for draws that still read the old one.
  vertexCapacity_ = std::max(vertexCapacity_, list.vertices.size());
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(UiVertex)),
                 nullptr, GL_STREAM_DRAW);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                    list.vertices.data());
  indexCapacity_ = std::max(indexCapacity_, list.indices.size());
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexCapacity_ * sizeof(std::uint32_t)), nullptr,
                 GL_STREAM_DRAW);
  gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                    list.indices.data());
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  // The alpha adds up as coverage: 0.5 over 0.5 gives 0.75.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::ActiveTexture(GL_TEXTURE0);
  // Drawable pixels per window pixel: 2 for an 800 wide window with a 1600 wide drawable.
  const float scaleX =
      static_cast<float>(drawableSize.x) / static_cast<float>(std::max(windowSize.x, 1));
  const float scaleY =
      static_cast<float>(drawableSize.y) / static_cast<float>(std::max(windowSize.y, 1));
  // Neither 0 nor 1, so the first command drawn always sets both uniforms; later ones set them
  // only on a change.
  float flipSet = -1.0f;
  float texturedSet = -1.0f;
  bool scissor = false;
  const std::size_t indexTotal = list.indices.size();
  for (const UiDrawCommand& command : list.commands) {
    if (command.indexCount == 0 || command.firstIndex >= indexTotal) continue;
    // Cuts a range that runs past the end: 30 indices from 90 in a list of 100 become 10.
    const std::size_t count =
        std::min<std::size_t>(command.indexCount, indexTotal - command.firstIndex);
    bool flip = false;
    const std::uint32_t texture = TextureFor(command.texture, flip);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    const float texturedValue = texture == white_ ? 0.0f : 1.0f;
    if (texturedValue != texturedSet) {
      gl::Uniform1f(textured_, texturedValue);
      texturedSet = texturedValue;
    }
    const float flipValue = flip ? 1.0f : 0.0f;
    if (flipValue != flipSet) {
      gl::Uniform1f(flip_, flipValue);
      flipSet = flipValue;
    }
    const glm::ivec4 clip = command.clip;
    // A clip without width or height means no clipping, not an empty area.
    if (clip.z > 0 && clip.w > 0) {
      if (!scissor) gl::Enable(GL_SCISSOR_TEST);
      scissor = true;
      // Window pixels from the top-left to drawable pixels from the bottom-left.
      const auto x = static_cast<GLint>(static_cast<float>(clip.x) * scaleX);
      // The lower edge of the clip, measured from the bottom: in a window 600 high, a clip at y
      // 100 and 200 high starts at 300, or 600 at a scale of 2.
      const auto y =
          static_cast<GLint>(static_cast<float>(windowSize.y - clip.y - clip.w) * scaleY);
      gl::Scissor(x, y, static_cast<GLsizei>(std::lround(static_cast<float>(clip.z) * scaleX)),
                  static_cast<GLsizei>(std::lround(static_cast<float>(clip.w) * scaleY)));
    } else if (scissor) {
      gl::Disable(GL_SCISSOR_TEST);
      scissor = false;
    }
    // With an index buffer bound, the last argument is an offset in bytes, not a count of indices.
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     gl::Offset(command.firstIndex * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += count / 3;
  }
  // A scissor left on would also limit later clears and draws.
  if (scissor) gl::Disable(GL_SCISSOR_TEST);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
  gl::Enable(GL_DEPTH_TEST);
  gl::Enable(GL_CULL_FACE);
}

// Drops textures not used for more than 120 Draw calls: one last used in call 10 goes once the
// count is 131. The key is never dereferenced, so its UiTexture may already be gone.
void UiDrawer::ForgetUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastFrame + 120 < frame_) {
      gl::DeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
