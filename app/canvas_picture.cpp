// The canvas's picture drawn offscreen at any size with the canvas's own OpenGL context, for
// the clipboard and the saved figures: a framebuffer object of the size asked for, read back.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <wx/image.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "app/canvas.h"
#include "graph/gl/gl_painter.h"

namespace {
// The framebuffer calls of EXT_framebuffer_object, which Mesa and every desktop driver offer;
// OpenGL 1.1 itself draws only into the window.
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSEXTPROC genFramebuffers;
  PFNGLBINDFRAMEBUFFEREXTPROC bindFramebuffer;
  PFNGLDELETEFRAMEBUFFERSEXTPROC deleteFramebuffers;
  PFNGLGENRENDERBUFFERSEXTPROC genRenderbuffers;
  PFNGLBINDRENDERBUFFEREXTPROC bindRenderbuffer;
  PFNGLDELETERENDERBUFFERSEXTPROC deleteRenderbuffers;
  PFNGLRENDERBUFFERSTORAGEEXTPROC renderbufferStorage;
  PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC framebufferRenderbuffer;
  PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC checkFramebufferStatus;

  bool Load() {
    auto load = [](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(
          glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
      return call != nullptr;
    };
    return load(genFramebuffers, "glGenFramebuffersEXT") &&
           load(bindFramebuffer, "glBindFramebufferEXT") &&
           load(deleteFramebuffers, "glDeleteFramebuffersEXT") &&
           load(genRenderbuffers, "glGenRenderbuffersEXT") &&
           load(bindRenderbuffer, "glBindRenderbufferEXT") &&
           load(deleteRenderbuffers, "glDeleteRenderbuffersEXT") &&
           load(renderbufferStorage, "glRenderbufferStorageEXT") &&
           load(framebufferRenderbuffer, "glFramebufferRenderbufferEXT") &&
           load(checkFramebufferStatus, "glCheckFramebufferStatusEXT");
  }
};
}  // namespace

wxImage MyGLCanvas::Picture(int width, int height, const SceneStyle& style) {
  if (!IsShownOnScreen() || !SetCurrent(*m_context)) return wxImage();
  FramebufferCalls gl;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &largest);
  if (!gl.Load() || width > largest || height > largest) return wxImage();
  GLuint framebuffer = 0;
  GLuint buffers[2] = {0, 0};
  gl.genFramebuffers(1, &framebuffer);
  gl.bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer);
  gl.genRenderbuffers(2, buffers);
  const GLenum formats[] = {GL_RGBA8, GL_DEPTH_COMPONENT16};
  const GLenum attachments[] = {GL_COLOR_ATTACHMENT0_EXT, GL_DEPTH_ATTACHMENT_EXT};
  for (int i = 0; i < 2; ++i) {
    gl.bindRenderbuffer(GL_RENDERBUFFER_EXT, buffers[i]);
    gl.renderbufferStorage(GL_RENDERBUFFER_EXT, formats[i], width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, attachments[i], GL_RENDERBUFFER_EXT, buffers[i]);
  }
  wxImage picture;
  if (gl.checkFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT) {
    // A copy of the views, so that the picture changes no range the window shows.
    GraphViews views = m_viewState.Views();
    SceneStyle raster = style;
    raster.pixelColumns = true;
    PaintScene(BuildScene(m_state, views, width, height, raster));
    glFinish();
    std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL counts rows from the bottom, an image from the top.
    picture.Create(width, height, false);
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
      std::copy_n(rows.data() + (height - 1 - y) * row, row, picture.GetData() + y * row);
    }
  }
  gl.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
  gl.deleteRenderbuffers(2, buffers);
  gl.deleteFramebuffers(1, &framebuffer);
  return picture;
}
