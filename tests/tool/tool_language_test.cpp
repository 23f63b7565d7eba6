// The figures in a class's language (--lang) from the catalogues beside the tool, and the files
// the tool writes the same in every language and locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/tool/temporary_folder.h"
#include "tests/tool/tool_run.h"

namespace {

class LanguageFiles : public TemporaryFolder {};

// The words of the SVG's text elements as a viewer shows them.
bool Shows(const std::string& svg, const std::string& words) {
  return Has(svg, ">" + words + "</text>");
}

const char kFigure[] = "--seed 1 --legend --readouts --svg figure.svg";

}  // namespace

TEST_F(LanguageFiles, FiguresTakeTheWordsOfTheLanguagesCatalogue) {
  struct Case {
    const char* language;
    const char* title;
    const char* depth;
    const char* legend;
    const char* tick;           // the pulse's lowest level, in the language's decimal sign
    const char* micron = "µm";  // the readouts' unit, as the language's textbooks write it
  };
  for (const Case& c :
       {Case{"de", "Spektren", "Tiefe (µm)", "Interferenzspektrum", "-0,1"},
        Case{"de_AT.UTF-8", "Spektren", "Tiefe (µm)", "Pulsspektrum", "-0,1"},
        Case{"fr", "Spectres", "Profondeur (µm)", "spectre d'interférence", "-0,1"},
        Case{"es", "Espectros", "Profundidad (µm)", "espectro de interferencia", "-0,1"},
        Case{"id", "Spektrum", "Kedalaman (µm)", "spektrum interferensi", "-0,1"},
        Case{"it", "Spettri", "Profondità (µm)", "spettro di interferenza", "-0,1"},
        Case{"nl", "Spectra", "Diepte (µm)", "interferentiespectrum", "-0,1"},
        Case{"pl", "Widma", "Głębokość (µm)", "widmo interferencyjne", "-0,1"},
        Case{"cs", "Spektra", "Hloubka (µm)", "interferenční spektrum", "-0,1"},
        Case{"tr", "Spektrumlar", "Derinlik (µm)", "girişim spektrumu", "-0,1"},
        Case{"vi", "Phổ", "Độ sâu (µm)", "phổ giao thoa", "-0,1"},
        Case{"pt_BR", "Espectros", "Profundidade (µm)", "espalhamento medido", "-0,1"},
        Case{"pt_PT", "Espectros", "Profundidade (µm)", "espalhamento medido", "-0,1"},
        Case{"ru", "Спектры", "Глубина (мкм)", "интерференционный спектр", "-0,1", "мкм"},
        Case{"uk", "Спектри", "Глибина (мкм)", "інтерференційний спектр", "-0,1", "мкм"},
        Case{"ja", "スペクトル", "深さ（µm）", "干渉スペクトル", "-0.1"},
        Case{"ko", "스펙트럼", "깊이 (µm)", "간섭 스펙트럼", "-0.1"},
        Case{"zh_CN", "光谱", "深度（µm）", "干涉光谱", "-0.1"}}) {
    SCOPED_TRACE(c.language);
    const ToolRun run = RunTool(std::string("--lang ") + c.language + " " + kFigure, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = ReadFile(Path("figure.svg"));
    EXPECT_TRUE(Shows(svg, c.title));
    EXPECT_TRUE(Shows(svg, c.depth));
    EXPECT_TRUE(Shows(svg, c.legend));
    // Dutch writes "Spectra" as English does; its depth axis still tells the languages apart.
    if (std::string(c.title) != "Spectra") {
      EXPECT_FALSE(Shows(svg, "Spectra"));
    }
    EXPECT_FALSE(Shows(svg, "Depth (microns)"));
    // Ticks and readouts alike take the language's decimal sign, and only it.
    const bool comma = std::string(c.tick) == "-0,1";
    EXPECT_TRUE(Shows(svg, c.tick));
    EXPECT_FALSE(Shows(svg, comma ? "-0.1" : "-0,1"));
    EXPECT_TRUE(Has(svg, std::string(comma ? " 0,1625 " : " 0.1625 ") + c.micron + "</text>"))
        << c.language;
    // The tool's own words stay English.
    const ToolRun summary = RunTool(std::string("--lang ") + c.language + " --seed 1", m_dir);
    EXPECT_TRUE(Has(summary.out, "CCD elements 296")) << summary.out;
  }
}

TEST_F(LanguageFiles, EnglishNeedsNoCatalogueAndAnUnknownLanguageIsRefused) {
  ASSERT_EQ(RunTool(kFigure, m_dir).status, 0);
  const std::string english = ReadFile(Path("figure.svg"));
  ASSERT_TRUE(Shows(english, "Spectra"));
  for (const char* language : {"en", "en_GB.UTF-8", "C"}) {
    ASSERT_EQ(RunTool(std::string("--lang ") + language + " " + kFigure, m_dir).status, 0);
    EXPECT_EQ(ReadFile(Path("figure.svg")), english) << language;
  }
  for (const char* language : {"xx", "zh_TW", "''"}) {
    const ToolRun run = RunTool(std::string("--lang ") + language + " --svg other.svg", m_dir);
    EXPECT_EQ(run.status, 2) << language;
    EXPECT_TRUE(Has(run.err, "--lang takes a language with a catalogue (en, ")) << run.err;
    EXPECT_TRUE(Has(run.err, "zh_CN")) << run.err;
    EXPECT_FALSE(std::ifstream(Path("other.svg"))) << language;
  }
}

// Numbers in files never follow the language: the JSON, the CSV and a preset read back are the
// same bytes whatever the locale settings and the figures' language.
TEST_F(LanguageFiles, FilesAreTheSameInEveryLanguage) {
  std::ofstream(Path("preset.txt")) << "refractiveIndex=1.38\nwavelength=800\nseed=3\n";
  const std::string args = "--from preset.txt bandwidth=150 --json state.json --csv curves";
  ASSERT_EQ(RunTool(args, m_dir, "LC_ALL=C LANG=C").status, 0);
  const std::string json = ReadFile(Path("state.json"));
  const std::string csv = ReadFile(Path("curves/spectra.csv"));
  ASSERT_TRUE(Has(json, "1.38")) << json.substr(0, 200);
  for (const char* language :
       {"de_DE", "fr_FR", "es_ES", "cs_CZ", "id_ID", "it_IT", "ja_JP", "ko_KR", "nl_NL", "pl_PL",
        "pt_BR", "ru_RU", "tr_TR", "uk_UA", "vi_VN", "zh_CN"}) {
    SCOPED_TRACE(language);
    const std::string locale = std::string(language) + ".UTF-8";
    const std::string environment =
        "LC_ALL=" + locale + " LANG=" + locale + " LANGUAGE=" + std::string(language).substr(0, 2);
    const ToolRun run = RunTool(args + " --lang " + language, m_dir, environment);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(Path("state.json")), json);
    EXPECT_EQ(ReadFile(Path("curves/spectra.csv")), csv);
  }
}

// A decimal comma typed on the command line or in a preset is taken and written with the point.
TEST_F(LanguageFiles, ADecimalCommaIsReadAndWrittenAsThePoint) {
  ASSERT_EQ(RunTool("--seed 2 refractiveIndex=1.5 --json point.json", m_dir).status, 0);
  std::ofstream(Path("comma.txt")) << "refractiveIndex=1,5\n";
  for (const char* args : {"--seed 2 refractiveIndex=1,5", "--seed 2 --from comma.txt"}) {
    SCOPED_TRACE(args);
    const ToolRun run = RunTool(std::string(args) + " --json comma.json", m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(Path("comma.json")), ReadFile(Path("point.json")));
  }
}
