// The tool's PNG pictures come from a module loaded on the first one: Mesa's offscreen renderer,
// which the drawing links, loads a whole compiler (libLLVM) at start-up, which would cost every
// run of the tool tens of milliseconds and megabytes, pictures or not. The module sits beside the
// tool in the build and in the library folder of an installation.
#include <dlfcn.h>

#include "io/file_access.h"
#include "tools/figure_png.h"
#include "tools/figure_png_module.h"
#include "tools/tool_folder.h"

namespace {
// The module's entry point, or nullptr with the reason in `error`.
DrawPngEntry* LoadModule(std::string& error) {
  const std::string folder = ToolFolders().front();
  for (const std::string& place :
       {folder + "/" TOMOVEIL_PNG_MODULE, folder + "/" TOMOVEIL_INSTALLED_PNG_MODULE}) {
    if (void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      if (void* entry = dlsym(module, kDrawPngEntry)) return reinterpret_cast<DrawPngEntry*>(entry);
    }
    const char* why = dlerror();
    error = why ? why : "no entry point";
  }
  error = "cannot load the PNG drawing (" + error + ")";
  return nullptr;
}
}  // namespace

std::string WritePng(const std::string& file, const Scene& scene) {
  static std::string loadError;
  static DrawPngEntry* const draw = LoadModule(loadError);
  if (!draw) return loadError;
  std::string png, error;
  draw(scene, png, error);
  if (!error.empty()) return error;
  return WriteFileWhole(file, png);
}
