// The scene as JSON, for a painter that has only the scene's numbers (a browser's canvas):
//   {"width": W, "height": H, "ground": [r, g, b], "graphs": [{
//     "graph": 0|1|2, "clip": [left, bottom, right, top], "curveWidth": px,
//     "curves": [{"colour": [r, g, b], "strips": [[x0, y0, x1, y1, ...], ...]}, ...],
//     "ink": [r, g, b], "axisWidth": px, "segments": [x0, y0, x1, y1, ...],
//     "texts": [{"font": handle, "glyphScale": s, "colour": [r, g, b], "x": x, "y": y,
//                "text": "..."}, ...]}, ...]}
// Positions are canvas fractions (origin bottom left), colours 0 to 1, widths device pixels;
// segments hold pairs of ends, strips points one after another. Each number is the shortest
// text that reads back to the same double.
#pragma once

#include <string>

#include "graph/scene.h"

std::string SceneJson(const Scene& scene);
