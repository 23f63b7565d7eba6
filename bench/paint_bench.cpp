// Times the picture of the window at its usual size: the scene built from the state, then
// painted by the OpenGL painter into Mesa's offscreen renderer (the llvmpipe rasteriser the
// window meets under a software X server), at the defaults, the worst slider state and the
// largest state.
#include <GL/osmesa.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/assignments.h"
#include "bench/machine.h"
#include "bench/timing.h"
#include "graph/gl/gl_painter.h"
#include "graph/scene.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"
#include "sim/threads.h"

namespace {

struct State {
  const char* name;
  const char* setup;
};

const State kStates[] = {
    {"defaults", ""},
    {"M 16000 N 9522", "wavelength=500 bandwidth=400 materialDepth=2000"},
    {"largest", "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 refractiveIndex=3 ccdSpan=800"},
};

size_t Points(const Scene& scene) {
  size_t points = 0;
  for (const SceneGraph& graph : scene.graphs)
    for (const SceneCurve& curve : graph.curves)
      for (const auto& strip : curve.strips) points += strip.size();
  return points;
}

// The median of run() over some repeats, in milliseconds.
double Milliseconds(const std::function<void()>& run) {
  return Median([] {}, run, 41, 1).median * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  // A word of a state's name runs that state alone.
  const std::string only = argc > 1 ? argv[1] : "";
  PrintMachine();
  // The window's canvas at its start-up size.
  const int width = 724, height = 753;
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  if (!context || !OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, width, height)) {
    std::fprintf(stderr, "paint_bench: no offscreen OpenGL context\n");
    return 1;
  }
  std::printf(
      "%dx%d pixels; 'every point' is the scene a vector picture takes, 'scene' the "
      "window's (curves cut to pixel columns), 'paint' PaintScene to glFinish\n",
      width, height);
  std::printf("%-16s %7s %9s %7s %12s %9s %9s %9s\n", "state", "threads", "points", "drawn",
              "every point", "scene", "paint", "both");
  SceneStyle raster;
  raster.pixelColumns = true;
  const int cores = SumThreads();
  for (const State& state : kStates) {
    if (std::string(state.name).find(only) == std::string::npos) continue;
    RecordingView view;
    Simulation sim(view);
    ApplyOrExit(sim, view, state.setup);
    sim.Recompute();
    for (int threads : {1, 2, cores}) {
      SetSumThreads(threads);
      GraphViews views{};
      Scene scene = BuildScene(sim, views, width, height);
      const size_t points = Points(scene);
      const double every = Milliseconds([&] { scene = BuildScene(sim, views, width, height); });
      const double build =
          Milliseconds([&] { scene = BuildScene(sim, views, width, height, raster); });
      const double paint = Milliseconds([&] {
        PaintScene(scene);
        glFinish();
      });
      const double both = Milliseconds([&] {
        PaintScene(BuildScene(sim, views, width, height, raster));
        glFinish();
      });
      std::printf("%-16s %7d %9zu %7zu %9.2f ms %6.2f ms %6.2f ms %6.2f ms\n", state.name, threads,
                  points, Points(scene), every, build, paint, both);
    }
    SetSumThreads(0);
  }
  OSMesaDestroyContext(context);
  return 0;
}
