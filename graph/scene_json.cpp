#include "graph/scene_json.h"

#include <cstdio>
#include <type_traits>

#include "graph/scene_words.h"
#include "sim/number_text.h"

namespace {

// Writes JSON objects and arrays, putting the commas between their items.
class Writer {
 public:
  void Open(char bracket) {
    Separate();
    m_out += bracket;
    m_first = true;
  }
  void Close(char bracket) {
    m_out += bracket;
    // The closed value is itself an item of whatever encloses it, so a comma is due next, even
    // after an empty array that never cleared the flag.
    m_first = false;
  }
  // The key of the next value.
  void Key(const char* key) {
    Separate();
    m_out += '"';
    m_out += key;
    m_out += "\":";
    // Keeps the comma out between a key and its value; writing the value clears the flag again,
    // which gives {"x":1,"y":2}.
    m_first = true;
  }
  template <typename T>
  void Member(const char* key, T value) {
    Key(key);
    Number(value);
  }
  template <typename T>
  void Number(T value) {
    Separate();
    // An enum does not count as integral here, so callers cast theirs to int first.
    if constexpr (std::is_integral_v<T>) {
      m_out += IntegerText(value);
    } else {
      m_out += ShortestText(static_cast<double>(value));
    }
  }
  void Colour(const Rgb& c) {
    Open('[');
    // Widening a float to double is exact, so 0.1f comes out as 0.10000000149011612.
    for (float v : {c.r, c.g, c.b}) Number(v);
    Close(']');
  }
  void Points(const std::vector<CanvasPoint>& points) {
    Open('[');
    for (const CanvasPoint& p : points) {
      Number(p.x);
      Number(p.y);
    }
    Close(']');
  }
  void String(const std::u16string& text) {
    Separate();
    m_out += '"';
    for (char c : ToUtf8(text)) {
      if (c == '"' || c == '\\') {
        m_out += '\\';
        m_out += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", c);
        m_out += escape;
      } else {
        // Bytes of multi-byte UTF-8 characters pass unchanged; the unsigned cast above keeps them
        // from counting as negative, and so as control characters, where char is signed.
        m_out += c;
      }
    }
    m_out += '"';
  }
  std::string& Text() { return m_out; }

 private:
  void Separate() {
    if (!m_first) m_out += ',';
    m_first = false;
  }
  std::string m_out;
  bool m_first = true;
};

void WriteText(Writer& w, const SceneText& t) {
  w.Open('{');
  w.Member("font", static_cast<int>(t.font));
  w.Member("glyphScale", t.glyphScale);
  w.Key("colour");
  w.Colour(t.colour);
  w.Member("x", t.x);
  w.Member("y", t.y);
  w.Key("text");
  w.String(t.text);
  w.Close('}');
}

void WriteGraph(Writer& w, const SceneGraph& g) {
  w.Open('{');
  w.Member("graph", static_cast<int>(g.graph));
  w.Key("clip");
  w.Open('[');
  for (double edge : {g.clip.left, g.clip.bottom, g.clip.right, g.clip.top}) w.Number(edge);
  w.Close(']');
  w.Member("curveWidth", g.curveWidth);
  w.Key("curves");
  w.Open('[');
  for (const SceneCurve& curve : g.curves) {
    w.Open('{');
    w.Key("colour");
    w.Colour(curve.colour);
    w.Key("strips");
    w.Open('[');
    for (const std::vector<CanvasPoint>& strip : curve.strips) w.Points(strip);
    w.Close(']');
    w.Close('}');
  }
  w.Close(']');
  w.Key("ink");
  w.Colour(g.ink);
  w.Member("axisWidth", g.axisWidth);
  w.Key("segments");
  w.Points(g.segments);
  w.Key("texts");
  w.Open('[');
  for (const SceneText& t : g.texts) WriteText(w, t);
  w.Close(']');
  w.Close('}');
}

}  // namespace

std::string SceneJson(const Scene& scene) {
  Writer w;
  w.Open('{');
  w.Member("width", scene.width);
  w.Member("height", scene.height);
  w.Key("ground");
  w.Colour(scene.ground);
  w.Key("graphs");
  w.Open('[');
  for (const SceneGraph& graph : scene.graphs) WriteGraph(w, graph);
  w.Close(']');
  w.Close('}');
  // Text returns a reference, so without the move the whole string would be copied.
  return std::move(w.Text());
}
