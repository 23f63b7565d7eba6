/*
 * Keeps two fixed tables of scenes, each a display name with a string of assignments, and turns
 * one into a simulation state. A caller finds a scene by its name, the string is split at white
 * space into single assignments, and these go one after another to ApplyAssignment until one is
 * refused. The tables are built once and never changed, so references to a scene stay valid while
 * the program runs.
 */
#include "tests/scenes/scenes.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "io/assignment.h"

const std::vector<NamedScene>& LimitScenes() {
  // The order within a string matters, because a step works on the state the earlier ones left. In
  // the first scene, 2000 elements over 10 THz ask for a depth of 2000 x 3e8 / (2 x 10e12) = 30
  // mm. Raising the span to 800 THz over that depth then asks for 800e12 x 2 x 0.03 / 3e8 = 160000
  // elements.
  static const std::vector<NamedScene> scenes = {
      {"span 10 to 800 THz through the element link",
       "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 ccdSpan=800"},
      {"2000 nm, 10 nm, 2000 elements, then 400 nm",
       "wavelength=2000 bandwidth=10 ccdElements=2000 bandwidth=400"},
      {"2000 nm, 10 nm, 2000 elements, then 400 nm at 500 nm",
       "wavelength=2000 bandwidth=10 ccdElements=2000 bandwidth=400 wavelength=500"},
      {"index 0.01, 2000 elements, index 3",
       "refractiveIndex=0.01 ccdElements=2000 refractiveIndex=3"},
      {"index 0.01, span 10 THz, 2000 elements unlinked, index 3",
       "linkCcdSpan=0 refractiveIndex=0.01 ccdSpan=10 ccdElements=2000 linkCcdElements=0 "
       "refractiveIndex=3"},
      {"index 0.01, 2000 nm, 10 nm, 2000 elements, time domain, index 3",
       "refractiveIndex=0.01 wavelength=2000 bandwidth=10 ccdElements=2000 octType=0 "
       "refractiveIndex=3",
       true},
      {"span 10 to 800 THz, 2000 nm, index 1.2",
       "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 ccdSpan=800 wavelength=2000 refractiveIndex=1.2"},
      {"span 10 to 800 THz, index 1.2",
       "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 ccdSpan=800 refractiveIndex=1.2"},
      {"span 10 THz, 2000 elements, imaging depth unlinked, index 3, time domain",
       "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 linkImagingDepth=0 refractiveIndex=3 octType=0"},
      {"500 nm, 400 nm, 2000 um", "wavelength=500 bandwidth=400 materialDepth=2000"},
      {"N 160000 &Length",
       "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 ccdSpan=800 refractiveIndex=1.5"},
      {"N 160000 &Freq",
       "spreadOver=1 linkCcdSpan=0 ccdSpan=10 ccdElements=2000 ccdSpan=800 refractiveIndex=1.5"},
      {"N 159998 &Length",
       "linkCcdSpan=0 ccdSpan=10 ccdElements=2000 wavelength=819 refractiveIndex=1.5 ccdSpan=626"},
      {"N 159998 &Freq",
       "spreadOver=1 linkCcdSpan=0 ccdSpan=10 ccdElements=2000 wavelength=819 refractiveIndex=1.5 "
       "ccdSpan=626"},
      {"time domain, n 1", "wavelength=2000 bandwidth=10 ccdElements=2000 octType=0", true},
  };
  return scenes;
}

const std::vector<NamedScene>& SumsScenes() {
  // A scene with empty steps is the default state itself.
  static const std::vector<NamedScene> scenes = {
      {"defaults, &Length", ""},
      {"defaults, &Freq", "spreadOver=1"},
      // The bandwidth at its cap: M and N grow with the material depth.
      {"500 nm, 400 nm, 300 um", "wavelength=500 bandwidth=400 materialDepth=300"},
      {"500 nm, 400 nm, 600 um", "wavelength=500 bandwidth=400 materialDepth=600"},
      {"500 nm, 400 nm, 1000 um", "wavelength=500 bandwidth=400 materialDepth=1000"},
      {"500 nm, 400 nm, 2000 um, n 1.4",
       "wavelength=500 bandwidth=400 materialDepth=2000 refractiveIndex=1.4"},
      // The weights a^j fall by 30 orders of magnitude over the material.
      {"200 dB/mm, 2000 elements over 10 THz",
       "linkCcdSpan=0 linkCcdElements=0 attenuation=200 ccdSpan=10 ccdElements=2000"},
      {"time domain, defaults", "octType=0"},
      {"time domain, 2000 nm, 10 nm, 2000 um",
       "octType=0 wavelength=2000 bandwidth=10 materialDepth=2000"},
  };
  return scenes;
}

const NamedScene& Scene(const std::string& name) {
  // The limit scenes are searched first, so a name present in both lists would find the one there.
  // Names must match exactly, including case and blanks.
  for (const std::vector<NamedScene>* list : {&LimitScenes(), &SumsScenes()}) {
    for (const NamedScene& scene : *list) {
      if (name == scene.name) return scene;
    }
  }
  std::fprintf(stderr, "no scene named '%s'\n", name.c_str());
  std::abort();
}

std::vector<std::string> Steps(const NamedScene& scene) {
  std::vector<std::string> steps;
  // Extraction skips runs of white space, so "spreadOver=1 linkCcdSpan=0" gives two steps and ""
  // gives none. A value therefore cannot contain a blank.
  std::istringstream words(scene.steps);
  for (std::string word; words >> word;) steps.push_back(word);
  return steps;
}

std::string ApplySteps(Simulation& sim, SimulationView& view, const NamedScene& scene) {
  for (const std::string& step : Steps(scene)) {
    // An empty text means the step was accepted. After a refusal the later steps are not tried,
    // but those already applied are not undone.
    if (std::string refused = ApplyAssignment(sim, view, step); !refused.empty()) return refused;
  }
  return "";
}
