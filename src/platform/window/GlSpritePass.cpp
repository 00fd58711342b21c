/*
 * Turns the frame's sprites into world-space quads on the CPU, then streams them through a single
 * vertex buffer and issues one draw call per run of equal textures. The constructor records the
 * attribute layout in the vertex array, so Draw only has to bind it and refill the buffer. The
 * order, vertex and batch lists are scratch space, cleared in each Draw that has sprites and kept
 * as members so their capacity is reused. Draw sets neither the program nor the blend and depth
 * state; the caller has those ready.
 */
#include "platform/window/GlSpritePass.h"

#include <algorithm>

namespace tr {

GlSpritePass::GlSpritePass() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // The buffer must be bound before the pointer calls below, since each of them stores the current
  // GL_ARRAY_BUFFER binding in the vertex array. Locations 0, 1 and 2 have to match the inputs of
  // the sprite program.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, colour)));
  glBindVertexArray(0);
}

GlSpritePass::~GlSpritePass() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

int GlSpritePass::Draw(const RenderFrame& frame, const SpriteRegistry& sprites, GlTextures& textures) {
  if (frame.sprites.empty()) return 0;
  const glm::quat cameraRotation = glm::normalize(frame.camera.rotation);
  const glm::vec3 forward = cameraRotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 cameraRight = cameraRotation * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 cameraUp = cameraRotation * glm::vec3(0.0f, 1.0f, 0.0f);

  // Blended quads must go far to near; equal depths keep their list order.
  order_.clear();
  // The camera looks along +Z. A sprite is kept by its centre alone, which must lie strictly in
  // front of the camera plane.
  for (std::size_t i = 0; i < frame.sprites.size(); ++i) {
    if (glm::dot(frame.sprites[i].position - frame.camera.position, forward) > 0.0f) order_.push_back(i);
  }
  const auto depth = [&](std::size_t i) {
    return glm::dot(frame.sprites[i].position - frame.camera.position, forward);
  };
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return depth(a) > depth(b); });

  vertices_.clear();
  batches_.clear();
  for (const std::size_t i : order_) {
    const SpriteDraw& sprite = frame.sprites[i];
    glm::vec3 right = cameraRight;
    glm::vec3 up = cameraUp;
    if (!sprite.faceCamera) {
      const glm::quat rotation = glm::normalize(sprite.rotation);
      right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
      up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    }
    // The axes become half extents: a sprite 2 wide gets a right vector of length 1, and the
    // corners at minus and plus right are then 2 apart.
    right *= sprite.size.x * 0.5f;
    up *= sprite.size.y * 0.5f;
    // This lookup may upload a texture and change the current binding, so it happens while the
    // batches are built and the draw loop binds every batch's texture itself.
    const GLuint texture = textures.Sprite(sprites, sprite.sprite);
    // Only neighbours in depth order can merge, because regrouping by texture would break the
    // far-to-near order. Textures A, A, B, A give three batches, starting at vertices 0, 12 and
    // 18.
    if (batches_.empty() || batches_.back().texture != texture) {
      batches_.push_back(Batch{texture, static_cast<int>(vertices_.size()), 0});
    }
    // v is 0 at the top corners because images are uploaded with their top row first.
    const Vertex topLeft{sprite.position - right + up, {0.0f, 0.0f}, sprite.colour};
    const Vertex topRight{sprite.position + right + up, {1.0f, 0.0f}, sprite.colour};
    const Vertex bottomLeft{sprite.position - right - up, {0.0f, 1.0f}, sprite.colour};
    const Vertex bottomRight{sprite.position + right - up, {1.0f, 1.0f}, sprite.colour};
    vertices_.insert(vertices_.end(), {topLeft, bottomLeft, bottomRight, topLeft, bottomRight, topRight});
    batches_.back().count += 6;
  }
  // The list can be non-empty and still leave nothing to draw, when no sprite is in front of the
  // camera.
  if (vertices_.empty()) return 0;

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for
  // draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  glBindVertexArray(0);
  return static_cast<int>(batches_.size());
}

}  // namespace tr
