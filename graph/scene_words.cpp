#include "graph/scene_words.h"

#include <utility>

#include "sim/number_text.h"
#include "sim/utf8.h"

namespace {

SceneTranslator& Installed() {
  static SceneTranslator translator;
  return translator;
}

}  // namespace

void SetSceneTranslator(SceneTranslator translator) {
  Installed() = std::move(translator);
}

std::u16string SceneWords(const char* english) {
  const SceneTranslator& translate = Installed();
  return FromUtf8(translate ? translate(english) : english);
}

std::u16string SceneNumber(const std::string& text) {
  const SceneTranslator& translate = Installed();
  return FromUtf8(ShownNumber(text, translate ? translate(kDecimalSign) : "."));
}

std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(text, i);
    if (length == 0) {
      // Only one byte is skipped, so decoding resumes at the very next one.
      out += u'\ufffd';
      ++i;
      continue;
    }
    char32_t c = Utf8Code(text, i, length);
    i += length;
    // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xf600, giving d83d and de00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xd800 + (c >> 10));
      out += static_cast<char16_t>(0xdc00 + (c & 0x3ff));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate without a low one after it, as at the end of the text, is not combined and
    // goes on as it stands.
    if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
        text[i + 1] < 0xe000) {
      c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
    }
    AppendUtf8(out, c);
  }
  return out;
}
