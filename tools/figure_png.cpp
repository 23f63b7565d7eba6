#include <GL/osmesa.h>
#include <png.h>

#include <memory>
#include <vector>

#include "graph/gl/gl_painter.h"
#include "sim/number_text.h"
#include "tools/figure_png_module.h"

namespace {

// The picture as RGBA rows, bottom row first, drawn by Mesa into memory.
std::string Render(const Scene& scene, std::vector<unsigned char>& pixels) {
  const int width = scene.width, height = scene.height;
  // The window's canvas asks for RGBA with a 16-bit depth buffer; the same here.
  const std::unique_ptr<osmesa_context, decltype(&OSMesaDestroyContext)> context(
      OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr), OSMesaDestroyContext);
  if (!context) return "cannot create an offscreen OpenGL context";
  pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  if (!OSMesaMakeCurrent(context.get(), pixels.data(), GL_UNSIGNED_BYTE, width, height)) {
    return "cannot draw offscreen at " + IntegerText(width) + "x" + IntegerText(height);
  }
  PaintScene(scene);
  glFinish();
  return "";
}

void Append(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void Flush(png_structp) {}

// The bytes of the PNG file; the file itself is the tool's to write.
std::string Encode(const std::vector<unsigned char>& pixels, int width, int height,
                   std::string& bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot encode the picture as PNG";
  }
  png_set_write_fn(png, &bytes, Append, Flush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Only the colour counts (the window shows no alpha): each fourth byte is dropped.
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int row = height - 1; row >= 0; --row) {
    png_write_row(png, pixels.data() + static_cast<size_t>(row) * width * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return "";
}

}  // namespace

std::string DrawPng(const Scene& scene, std::string& png) {
  std::vector<unsigned char> pixels;
  if (std::string error = Render(scene, pixels); !error.empty()) return error;
  return Encode(pixels, scene.width, scene.height, png);
}
