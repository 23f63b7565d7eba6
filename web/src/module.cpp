// The page's entry points into the simulation: one state, changed by NAME=VALUE assignments
// as the window's controls change it, read back as JSON texts. JavaScript calls these through
// the module's exports; a returned text stays valid until the next call.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "graph/b_scan_panel.h"
#include "graph/figure_csv.h"
#include "graph/graph_description.h"
#include "graph/held_curves.h"
#include "graph/held_settings.h"
#include "graph/scene.h"
#include "graph/scene_words.h"
#include "graph/svg_painter.h"
#include "graph/view_state.h"
#include "io/assignment.h"
#include "io/controls_json.h"
#include "io/file_access.h"
#include "io/json_writer.h"
#include "io/lesson.h"
#include "io/page_link.h"
#include "io/preset.h"
#include "io/program_texts.h"
#include "io/settings_history.h"
#include "io/state_json.h"
#include "io/view_settings.h"
#include "sim/b_scan.h"
#include "sim/controls.h"
#include "sim/number_text.h"
#include "sim/random.h"
#include "sim/readouts.h"
#include "sim/recording_view.h"
#include "sim/scan_slice.h"
#include "sim/simulation.h"
#include "sim/threads.h"
#include "sim/translatable.h"
#include "sim/work_limits.h"
#include "web/src/scene_commands.h"

namespace {

// The translations the page set, by English text.
std::map<std::string, std::string, std::less<>>& PageWords() {
  static std::map<std::string, std::string, std::less<>> words;
  return words;
}

std::string TranslatedWord(const char* english) {
  const auto found = PageWords().find(std::string_view(english));
  return found == PageWords().end() ? english : found->second;
}

SceneStyle& PageStyle();

// The curves held for comparison, which the page's style points to while they are.
std::optional<HeldCurves>& PageHeld() {
  static std::optional<HeldCurves> held;
  return held;
}

// What the last picture's pointer or keyboard cursor read, and whether the keyboard put it there.
std::string& LastPointerReading() {
  static std::string reading;
  return reading;
}

bool& KeyCursor() {
  static bool on = false;
  return on;
}

class Page {
 public:
  void Reset(unsigned seed) {
    m_sim.reset();
    m_view = RecordingView();
    m_record = RunRecord();
    m_record.seed = seed;
    m_sim = std::make_unique<Simulation>(m_view);
    m_sim->SetMeasurementSeed(seed);
    m_sim->Recompute();
  }

  // Applies NAME=VALUE as the control would, or a view item of the address as the View choices
  // and a drag would; "" or why it was refused.
  std::string Apply(const std::string& text) {
    if (text.starts_with(kViewPrefix)) {
      const size_t eq = text.find('=');
      if (eq == std::string::npos) return "not NAME=VALUE";
      ViewSettings view = View();
      const size_t start = std::string_view(kViewPrefix).size();
      const std::string error =
          ApplyViewItem(text.substr(start, eq - start), text.substr(eq + 1), view);
      if (error.empty()) ShowView(view);
      return error;
    }
    Assignment parsed;
    if (std::string error = ParseAssignment(text, parsed); !error.empty()) return error;
    if (std::string error = ApplyAssignment(*m_sim, m_view, parsed); !error.empty()) {
      return error;
    }
    // As read: a decimal comma typed into the index field is recorded with the point.
    Record(parsed.name + "=" + parsed.text);
    return "";
  }

  // Starts from the defaults on the settings' seed, or this page's, and applies the settings
  // with one recomputation; "" or "name:line: why" for the first one refused.
  std::string ApplyPreset(const Preset& preset, unsigned seed, const std::string& name) {
    Reset(preset.seed ? *preset.seed : seed);
    std::string refused;
    m_sim->ApplyTogether([&] {
      for (const PresetAssignment& a : preset.assignments) {
        if (std::string error = ApplyAssignment(*m_sim, m_view, a.assignment); !error.empty()) {
          refused = PresetErrorText(name, {a.line, error});
          return;
        }
        Record(a.assignment.name + "=" + a.assignment.text);
      }
    });
    return refused;
  }

  ViewSettings View() const { return ViewOf(PageStyle(), m_graphs.Views()); }

  // What reached the state, and how its graphs are shown now.
  RunRecord Record() const {
    RunRecord record = m_record;
    record.view = View();
    return record;
  }

  void ShowView(const ViewSettings& view) {
    ::ShowView(view, PageStyle(), m_graphs.Views());
    // The held curves computed again only when their settings change.
    std::optional<HeldCurves>& held = PageHeld();
    if (!view.held) {
      held.reset();
    } else if (!held || held->settings != *view.held) {
      held = HoldSettings(*view.held, m_record.seed);
    }
    PageStyle().held = held ? &*held : nullptr;
  }

  // Computes depth points of an armed scan for one slice, as the window does between
  // repaints; true while it or the B-scan goes on.
  // Once the 1-D graphs are complete, the B-scan's lines come a slice at a time too.
  bool ScanSlice() {
    if (!m_view.scanActive) {
      if (m_sim->BScanPending()) MeasureBScanSlice(*m_sim);
      return m_sim->BScanPending();
    }
    m_scanSlices.Measure(*m_sim);
    if (!m_view.scanActive) m_record.scan = true;
    return true;
  }

  // Milliseconds before the next slice: 0 but while a scan runs in real time.
  int ScanWait() const {
    return m_view.scanActive ? static_cast<int>(m_scanSlices.Wait(*m_sim).count()) : 0;
  }

  // What the panel and the status line show: control positions, enabling, notes, the scan.
  std::string Status() const {
    std::ostringstream out;
    {
      JsonWriter json(out);
      json.Begin("positions");
      for (const Control& c : Controls()) {
        if (c.kind == ControlKind::kText) continue;  // its text is below
        const std::optional<LinkedSlider> slider = LinkedSliderOf(c.name);
        json.Integer(c.name, slider ? m_view.sliders.at(*slider) : ControlPosition(c, *m_sim));
      }
      json.End();
      json.String("refractiveIndex", ShownNumber(RefractiveIndexText(), Translate(kDecimalSign)));
      json.Boolean("ccdSpanEnabled", m_view.spanEnabled);
      // The status line's note in the page's language; the settings keep it in English.
      json.String("limitNote",
                  LimitNote(m_sim->m_limitsReached, m_sim->m_materialDepth, m_sim->m_imagingDepth,
                            m_sim->m_ccdElements, BandwidthInUse(*m_sim), Translate));
      json.Boolean("scanActive", m_view.scanActive);
      json.Boolean("bScanShown", BScanShown(*m_sim));
      json.Boolean("bScanPending", m_sim->BScanPending());
      json.Boolean("scanShown", m_sim->m_octType == 0);
      json.Integer("tdPoint", m_sim->m_tdPoint);
      json.Integer("measureCount", m_sim->m_measureCount);
      json.Strings("assignments", m_record.assignments);
      json.Integer("seed", m_record.seed);
      json.Boolean("canUndo", m_history.CanUndo());
      json.Boolean("canRedo", m_history.CanRedo());
      // The View choices as a file or the address set them, and the address of it all.
      const ViewSettings view = View();
      json.Begin("view");
      json.Boolean("legend", view.legend);
      json.Boolean("readouts", view.readouts);
      json.Number("textSize", view.textScale);
      json.Boolean("spectraOverWavelength", view.spectraOverWavelength);
      json.End();
      json.String("fragment", PageFragment(m_record.seed, m_record.assignments, view));
      json.String("pointerReading", LastPointerReading());
    }
    return out.str();
  }

  // Ends a step of the undo history at the present settings, or starts the history there.
  void Commit(bool start) {
    if (start) {
      m_history = SettingsHistory(Step());
    } else {
      m_history.Commit(Step());
    }
  }
  void Undo() {
    if (const std::optional<SettingsStep> step = m_history.Undo(Step())) Restore(*step);
  }
  void Redo() {
    if (const std::optional<SettingsStep> step = m_history.Redo(Step())) Restore(*step);
  }

  // The state as the tool writes it with --json, in the view the page shows it in, to be
  // written a part at a time.
  std::unique_ptr<StateJsonParts> JsonParts() const {
    return std::make_unique<StateJsonParts>(*m_sim, m_view, Record());
  }

  Simulation& sim() { return *m_sim; }
  GraphViewState& graphs() { return m_graphs; }
  unsigned seed() const { return m_record.seed; }
  const std::vector<std::string>& Assignments() const { return m_record.assignments; }

 private:
  // Consecutive values of one control (a slider drag) are recorded as its last, which
  // reproduces the same state.
  void Record(const std::string& assignment) {
    const std::string name = assignment.substr(0, assignment.find('=') + 1);
    std::vector<std::string>& applied = m_record.assignments;
    if (!applied.empty() && applied.back().compare(0, name.size(), name) == 0) {
      applied.back() = assignment;
    } else {
      applied.push_back(assignment);
    }
  }

  SettingsStep Step() const { return {m_record.assignments, m_record.seed}; }
  // The defaults on the step's seed, then its settings in order, as a file's are applied.
  void Restore(const SettingsStep& step) {
    Reset(step.seed);
    for (const std::string& assignment : step.assignments) Apply(assignment);
  }

  // The index as its field shows it: the text last applied, or the default's.
  std::string RefractiveIndexText() const {
    const std::string prefix = "refractiveIndex=";
    for (auto it = m_record.assignments.rbegin(); it != m_record.assignments.rend(); ++it) {
      if (it->compare(0, prefix.size(), prefix) == 0) return it->substr(prefix.size());
    }
    return "1.0";
  }

  RecordingView m_view;
  RunRecord m_record;
  std::unique_ptr<Simulation> m_sim;
  GraphViewState m_graphs;
  SettingsHistory m_history{{}};
  ScanSlices m_scanSlices;
};

// The page's state, and the scratch state the worker's warm-up drags instead while selected.
std::unique_ptr<Page>& RealPage() {
  static std::unique_ptr<Page> page = std::make_unique<Page>();
  return page;
}

std::unique_ptr<Page>& ScratchPage() {
  static std::unique_ptr<Page> page;
  return page;
}

bool& ScratchSelected() {
  static bool selected = false;
  return selected;
}

std::unique_ptr<Page>& ThePageSlot() {
  return ScratchSelected() ? ScratchPage() : RealPage();
}

Page& ThePage() {
  return *ThePageSlot();
}

// The texts of the lesson opened last, none when the last file opened held none.
std::optional<LessonTexts>& OpenedLesson() {
  static std::optional<LessonTexts> lesson;
  return lesson;
}

void WriteLessonText(JsonWriter& json, const char* key, const LessonText& text) {
  json.Begin(key);
  json.String("text", text.text);
  json.Begin("written");
  for (const auto& [language, words] : text.written) json.String(language, words);
  json.End();
  json.End();
}

// {"title": {"text": ..., "written": {"de": ...}}, "task": ..., "watch": ..., "question": ...}:
// the page shows each in its language as the window does.
void WriteLessonJson(JsonWriter& json, const std::string& key, const LessonTexts& texts) {
  json.Begin(key);
  WriteLessonText(json, "title", texts.title);
  WriteLessonText(json, "task", texts.task);
  WriteLessonText(json, "watch", texts.watch);
  WriteLessonText(json, "question", texts.question);
  json.End();
}

// A settings file's bytes, the tool's JSON or lines of NAME=VALUE, read as the tool reads them
// and applied to the defaults on a page of their own, which takes the page's place (keeping its
// graphs' view) only when every setting was taken: a refused file changes nothing. "" or why.
std::string OpenSettings(const std::string& text, const std::string& name) {
  Preset preset;
  if (const std::optional<PresetError> error = ReadPreset(text, preset)) {
    return PresetErrorText(name, *error);
  }
  std::unique_ptr<Page>& page = ThePageSlot();
  auto opened = std::make_unique<Page>();
  if (std::string refused = opened->ApplyPreset(preset, page->seed(), name); !refused.empty()) {
    return refused;
  }
  opened->graphs() = page->graphs();
  if (preset.view) opened->ShowView(*preset.view);
  page = std::move(opened);
  OpenedLesson() = preset.lesson;
  return "";
}

// The bytes of the file being opened, which the page's script writes into the heap.
std::string& OpenedFile() {
  static std::string bytes;
  return bytes;
}

std::string& Kept() {
  static std::string kept;
  return kept;
}

const char* Keep(std::string text) {
  Kept() = std::move(text);
  return Kept().c_str();
}

// How the page draws the graphs: the View choices, and the screen's scale and numbers kept
// apart as the last picture was asked for.
SceneStyle& PageStyle() {
  static SceneStyle style;
  return style;
}

std::vector<float>& SceneCache() {
  static std::vector<float> commands;
  return commands;
}

// The tables and the settings being written part by part, and the part last written of either.
std::unique_ptr<CsvWriter>& Tables() {
  static std::unique_ptr<CsvWriter> writer;
  return writer;
}

std::unique_ptr<StateJsonParts>& Settings() {
  static std::unique_ptr<StateJsonParts> parts;
  return parts;
}

std::string& FilePart() {
  static std::string part;
  return part;
}

// Hands the page's worker what is written to it in parts of about a megabyte
// (Module.onFilePart), so that a large file never stands whole in the core's memory, which
// does not shrink again.
// clang-format off
EM_JS(void, SendFilePart, (const char* data, int size), {
  const heap = HEAPU8.buffer === wasmMemory.buffer ? HEAPU8 : new Uint8Array(wasmMemory.buffer);
  Module['onFilePart'](heap.slice(data, data + size));
});
// clang-format on

class FileParts : public std::streambuf {
 public:
  FileParts() { m_part.reserve(kPart); }
  ~FileParts() override { Send(); }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) m_part += traits_type::to_char_type(c);
    if (m_part.size() >= kPart) Send();
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    m_part.append(text, count);
    if (m_part.size() >= kPart) Send();
    return count;
  }

 private:
  static constexpr size_t kPart = 1 << 20;
  void Send() {
    if (!m_part.empty()) SendFilePart(m_part.data(), static_cast<int>(m_part.size()));
    m_part.clear();
  }
  std::string m_part;
};

}  // namespace

extern "C" {

// The controls in panel order, each with its page, group, label, unit, range and choices, in
// the reader's language.
EMSCRIPTEN_KEEPALIVE const char* tv_controls() {
  return Keep(ControlsJson());
}

// Starts again from the defaults with the measurement's noise seeded by `seed`.
EMSCRIPTEN_KEEPALIVE void tv_reset(unsigned seed) {
  ThePage().Reset(seed);
}

EMSCRIPTEN_KEEPALIVE const char* tv_apply(const char* assignment) {
  return Keep(ThePage().Apply(assignment));
}

// Ends the step of the undo history that the last assignments made (a drag's release, a click,
// Enter, Reset, a file opened), or with `start` set begins the history at the present state.
EMSCRIPTEN_KEEPALIVE void tv_commit(int start) {
  ThePage().Commit(start != 0);
}

EMSCRIPTEN_KEEPALIVE void tv_undo() {
  ThePage().Undo();
}

EMSCRIPTEN_KEEPALIVE void tv_redo() {
  ThePage().Redo();
}

// Selects the scratch state (1), made at the defaults when there is none, which every call then
// changes instead of the page's own, or the page's own again (0), or drops the scratch (-1): the
// worker drags it while idle so that the browser has compiled the hot code to its faster tier
// before a real drag.
EMSCRIPTEN_KEEPALIVE void tv_scratch(int use) {
  if (use < 0) {
    ScratchPage().reset();
    return;
  }
  if (use > 0 && !ScratchPage()) {
    ScratchPage() = std::make_unique<Page>();
    ScratchPage()->Reset(1);
  }
  ScratchSelected() = use > 0;
}

// The threads the sums spread over: 1 but in the threaded core.
EMSCRIPTEN_KEEPALIVE int tv_threads() {
  return SumThreads();
}

EMSCRIPTEN_KEEPALIVE int tv_scan_slice() {
  return ThePage().ScanSlice() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tv_scan_wait() {
  return ThePage().ScanWait();
}

EMSCRIPTEN_KEEPALIVE const char* tv_status() {
  return Keep(ThePage().Status());
}

// The graphs at width x height device pixels, scale to a picture pixel, as drawing commands
// (each curve through the points its pixels need); tv_scene_length gives their count. Numbers
// apart (1) leaves out those that would crowd.
EMSCRIPTEN_KEEPALIVE const float* tv_scene(int width, int height, int scale, int numbersApart) {
  std::vector<float>& commands = SceneCache();
  PageStyle().scale = scale;
  PageStyle().numbersApart = numbersApart != 0;
  SceneStyle raster = PageStyle();
  raster.pixelColumns = true;
  const Scene scene =
      BuildScene(ThePage().sim(), ThePage().graphs().Views(), width, height, raster);
  LastPointerReading() = scene.pointerReading;
  SceneCommands(scene, commands);
  return commands.data();
}

// What each graph shows now, in words and numbers, as a JSON list of three texts (four with
// the B-scan beside them).
EMSCRIPTEN_KEEPALIVE const char* tv_describe() {
  std::vector<std::string> texts;
  for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    texts.push_back(GraphDescription(graph, ThePage().sim(), ThePage().graphs().Views()[graph]));
  }
  if (BScanShown(ThePage().sim())) texts.push_back(BScanDescription(ThePage().sim()));
  std::ostringstream out;
  {
    JsonWriter json(out);
    json.Strings("graphs", texts);
  }
  return Keep(out.str());
}

// Holds the present curves for comparison (replacing those held before), or releases them (0).
EMSCRIPTEN_KEEPALIVE void tv_hold(int hold) {
  if (hold) {
    PageHeld() = HoldCurves(ThePage().sim());
    PageHeld()->settings = ThePage().Assignments();
  } else {
    PageHeld().reset();
  }
  PageStyle().held = PageHeld() ? &*PageHeld() : nullptr;
}

// The View choices: a legend, the readouts, the text this many times its size (1, 1.5 or 2).
EMSCRIPTEN_KEEPALIVE void tv_style(int legend, int readouts, double textScale) {
  PageStyle().legend = legend != 0;
  PageStyle().readouts = readouts != 0;
  PageStyle().textScale = textScale;
}

EMSCRIPTEN_KEEPALIVE int tv_scene_length() {
  return static_cast<int>(SceneCache().size());
}

// View > Spectra over Wavelength.
EMSCRIPTEN_KEEPALIVE void tv_spectra_over_wavelength(int over) {
  ShowOverWavelength(ThePage().graphs().Views()[kSpectraGraph], ThePage().sim(), over != 0);
}

// The graph under client pixel (px, py) of the page's canvas; the B-scan beside the graphs has
// no view to move.
HitResult HitOnPage(int px, int py, int width, int height) {
  return HitGraph(px, py, GraphsWidth(ThePage().sim(), width), height);
}

// The mouse resting over client pixel (px, py), no button held: the graph there is read.
EMSCRIPTEN_KEEPALIVE int tv_point(int px, int py, int width, int height) {
  const HitResult hit = HitOnPage(px, py, width, height);
  KeyCursor() = false;
  PageStyle().pointerGraph = hit.graph;
  PageStyle().pointerAlong = hit.x;
  return 1;
}

// The mouse left the graphs or pressed a button: its reading ends, the keyboard's stays.
EMSCRIPTEN_KEEPALIVE int tv_unpoint() {
  if (KeyCursor()) return 0;
  PageStyle().pointerGraph = -1;
  return 1;
}

// The keys' reading cursor on a graph: Enter (on -1) puts it there or takes it away, Escape or the
// focus leaving the graph (on 0) takes it away.
EMSCRIPTEN_KEEPALIVE int tv_key_cursor(int graph, int on) {
  if (on == 0 && !KeyCursor()) return 0;
  KeyCursor() = on > 0 || (on < 0 && !KeyCursor());
  PageStyle().pointerGraph = KeyCursor() ? graph : -1;
  PageStyle().pointerAlong = 0.5;
  return 1;
}

// The pointer over a width x height canvas at client pixel (px, py); 1 when a graph moved.

EMSCRIPTEN_KEEPALIVE void tv_press(int button, int px, int py, int width, int height) {
  tv_unpoint();
  const PointerButton b = button == 0   ? PointerButton::kLeft
                          : button == 2 ? PointerButton::kRight
                                        : PointerButton::kOther;
  ThePage().graphs().Press(b, HitOnPage(px, py, width, height));
}

EMSCRIPTEN_KEEPALIVE int tv_drag(int px, int py, int width, int height) {
  return ThePage().graphs().Drag(HitOnPage(px, py, width, height));
}

EMSCRIPTEN_KEEPALIVE int tv_release(int px, int py, int width, int height) {
  return ThePage().graphs().Release(HitOnPage(px, py, width, height));
}

EMSCRIPTEN_KEEPALIVE void tv_leave() {
  ThePage().graphs().Leave();
}

// The graph under client pixel (px, py), or -1.
EMSCRIPTEN_KEEPALIVE int tv_graph_at(int px, int py, int width, int height) {
  return HitOnPage(px, py, width, height).graph;
}

EMSCRIPTEN_KEEPALIVE int tv_restore_at(int px, int py, int width, int height) {
  return ThePage().graphs().Restore(HitOnPage(px, py, width, height).graph);
}

EMSCRIPTEN_KEEPALIVE int tv_zoom_at(int px, int py, int width, int height, double steps) {
  return ThePage().graphs().Zoom(HitOnPage(px, py, width, height).graph, steps);
}

EMSCRIPTEN_KEEPALIVE int tv_restore(int graph) {
  return ThePage().graphs().Restore(graph);
}

// A key press on a graph: a step each way (-1, 0 or 1) as the window's arrow keys move it.
EMSCRIPTEN_KEEPALIVE int tv_key_pan(int graph, int x, int y) {
  SceneStyle& style = PageStyle();
  // With the reading cursor on the graph, Left and Right move the cursor instead.
  if (KeyCursor() && style.pointerGraph == graph && x != 0) {
    style.pointerAlong = std::clamp(style.pointerAlong + x * kCursorStep, 0.0, 1.0);
    return 1;
  }
  return ThePage().graphs().Pan(graph, x * kKeyPan, y * kKeyPan);
}

// A key press zooming a graph in (1) or out (-1) as the window's + and - keys do.
EMSCRIPTEN_KEEPALIVE int tv_key_zoom(int graph, int in) {
  return ThePage().graphs().Zoom(graph, in * kKeyZoom);
}

// The largest settings file the tool reads, in bytes: a larger one is refused unread.
EMSCRIPTEN_KEEPALIVE double tv_largest_settings() {
  return static_cast<double>(kLargestPresetFile);
}

// Room in the heap for a settings file of `length` bytes, which tv_open then reads; the file is
// held there, not on the stack a string argument would be copied to.
EMSCRIPTEN_KEEPALIVE char* tv_file_buffer(double length) {
  OpenedFile().assign(length > kLargestPresetFile ? 0 : static_cast<size_t>(length), '\0');
  return OpenedFile().data();
}

// Applies the settings file in the buffer, of `length` bytes; "" or the reason it was refused.
EMSCRIPTEN_KEEPALIVE const char* tv_open(const char* name, double length) {
  const std::string text = std::move(OpenedFile());
  OpenedFile() = std::string();
  if (length > kLargestPresetFile) return Keep(TooLargeFileError(name, kLargestPresetFile));
  return Keep(OpenSettings(text, name));
}

// The shipped lessons by name, in the menu's order, each with its texts.
EMSCRIPTEN_KEEPALIVE const char* tv_lessons() {
  std::ostringstream out;
  {
    JsonWriter json(out);
    for (const ShippedLesson& lesson : ShippedLessons()) {
      Preset preset;
      if (!ReadPreset(lesson.text, preset) && preset.lesson) {
        WriteLessonJson(json, lesson.name, *preset.lesson);
      }
    }
  }
  return Keep(out.str());
}

// Opens the shipped lesson of that name as its file would open; "" or why not.
EMSCRIPTEN_KEEPALIVE const char* tv_open_lesson(const char* name) {
  const ShippedLesson* lesson = FindShippedLesson(name);
  if (!lesson) return Keep(std::string(name) + ": no such lesson");
  return Keep(OpenSettings(lesson->text, std::string(name) + kLessonExtension));
}

// The texts of the lesson the last file opened held, as tv_lessons writes each; "" for none.
EMSCRIPTEN_KEEPALIVE const char* tv_lesson() {
  if (!OpenedLesson()) return Keep("");
  std::ostringstream out;
  {
    JsonWriter json(out);
    WriteLessonJson(json, "lesson", *OpenedLesson());
  }
  return Keep(out.str());
}

// The figure at width x height as an SVG file to download, in parts through Module.onFilePart.
EMSCRIPTEN_KEEPALIVE void tv_download_svg(int width, int height) {
  FileParts parts;
  std::ostream out(&parts);
  // The pointer's mark stays on the screen.
  SceneStyle figure = PageStyle();
  figure.pointerGraph = -1;
  WriteSvg(out, BuildScene(ThePage().sim(), ThePage().graphs().Views(), width, height, figure));
}

// The tool's CSV tables from the state as it is now, written a part at a time by tv_csv_part
// while the state goes on changing.
EMSCRIPTEN_KEEPALIVE void tv_csv_start() {
  Tables() = std::make_unique<CsvWriter>(ThePage().sim(), "", PageStyle().held);
}

// The name of the table that tv_csv_part writes next; "" once all are written.
EMSCRIPTEN_KEEPALIVE const char* tv_csv_name() {
  return Keep(Tables() ? Tables()->FileName() : "");
}

// Writes the table's next rows, at most `rows`, into the part (tv_csv_part_data and
// tv_csv_part_size); 1 when the table is complete with them.
EMSCRIPTEN_KEEPALIVE int tv_csv_part(int rows) {
  FilePart().clear();
  return Tables()->WriteRows(FilePart(), rows) ? 1 : 0;
}

// The part tv_csv_part or tv_json_part wrote last.
EMSCRIPTEN_KEEPALIVE const char* tv_part_data() {
  return FilePart().data();
}

EMSCRIPTEN_KEEPALIVE int tv_part_size() {
  return static_cast<int>(FilePart().size());
}

// The share of the tables' rows written so far.
EMSCRIPTEN_KEEPALIVE double tv_csv_progress() {
  return Tables() ? double(Tables()->RowsDone()) / Tables()->RowsInAll() : 1;
}

// Drops the tables' columns once all are sent.
EMSCRIPTEN_KEEPALIVE void tv_csv_end() {
  Tables().reset();
  std::string().swap(FilePart());
}

// The settings, the tool's JSON, from the state as it is now, written a part at a time by
// tv_json_part while the state goes on changing.
EMSCRIPTEN_KEEPALIVE void tv_json_start() {
  Settings() = ThePage().JsonParts();
}

// The settings' file name while they are being written; "" once they are.
EMSCRIPTEN_KEEPALIVE const char* tv_json_name() {
  return Settings() && Settings()->Progress() < 1 ? "tomoveil-settings.json" : "";
}

// Writes the next part, at most `numbers` of the arrays' numbers, into the part (tv_part_data
// and tv_part_size); 1 when the file is complete with it.
EMSCRIPTEN_KEEPALIVE int tv_json_part(int numbers) {
  FilePart().clear();
  return Settings()->Write(FilePart(), numbers) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double tv_json_progress() {
  return Settings() ? Settings()->Progress() : 1;
}

// Drops the copy of the state's arrays once the file is sent.
EMSCRIPTEN_KEEPALIVE void tv_json_end() {
  Settings().reset();
  std::string().swap(FilePart());
}

// The texts and bitmap fonts the page shows.
EMSCRIPTEN_KEEPALIVE const char* tv_texts() {
  std::ostringstream out;
  {
    JsonWriter json(out);
    json.String("scanProgress", Translate(kScanProgress));
    json.String("helpTitle", Translate(kInstructionsTitle));
    json.String("help", HelpText(Translate));
    json.String("keys", Translate(kPageKeys) + "\n" + Translate(kReadingKeys));
    json.String("about", std::string(kAbout.name) + " " + Translate(kAbout.version) + "\n" +
                             Translate(kAbout.copyright) + "\n" + kAbout.description + "\n\n" +
                             kAbout.website);
    // Each graph's title and the band that takes its pointer and keys, in canvas fractions.
    json.Begin("graphs");
    for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
      json.Begin(std::to_string(graph));
      json.String("title", ToUtf8(SceneWords(AxesOf(graph).title)));
      const PlotRect r = GraphRect(graph);
      json.Number("left", r.left);
      json.Number("right", r.right);
      json.Number("bottom", r.bottom);
      json.Number("top", r.top + 0.02);
      json.End();
    }
    // The B-scan's image while it stands beside them (the three then keep the graphs' share).
    json.Begin(std::to_string(kBScanGraph));
    json.String("title", ToUtf8(SceneWords(N_("B-scan"))));
    const PlotRect b = BScanRect();
    json.Number("left", b.left);
    json.Number("right", b.right);
    json.Number("bottom", b.bottom);
    json.Number("top", b.top);
    json.End();
    json.End();
    json.Number("graphsShare", kGraphsShareBesideBScan);
  }
  return Keep(out.str());
}

// The page's language: pairs of an English text and its translation, each text ended by \x1f
// and each pair by \x1e; none for English.
EMSCRIPTEN_KEEPALIVE void tv_words(const char* pairs) {
  PageWords().clear();
  std::string_view rest = pairs;
  while (!rest.empty()) {
    const size_t end = rest.find('\x1e');
    const std::string_view pair = rest.substr(0, end);
    const size_t middle = pair.find('\x1f');
    if (middle != std::string_view::npos && middle + 1 < pair.size()) {
      PageWords().emplace(pair.substr(0, middle), pair.substr(middle + 1));
    }
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  SetTranslator(PageWords().empty() ? nullptr : TranslatedWord);
  SetSceneTranslator(PageWords().empty() ? SceneTranslator() : TranslatedWord);
}

}  // extern "C"
